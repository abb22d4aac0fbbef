#include "TrayIcon.h"

#include "TrayIconSteps.h"
#include "controls/UserAction.h"
#include "platform/Platform.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMenu>

namespace px {

namespace {

const char* const kAutoPopup = "autoPopup";

} // namespace

TrayIcon::TrayIcon(QObject* owner)
    : QObject(owner),
      tray_(trays().create([this](TrayActivation activation) { activated(activation); },
                           [this] { trayAppeared(); })) {
    tray_->setIcon(currentIcon());
}

TrayIcon::~TrayIcon() {
    setVisible(false);
}

void TrayIcon::setVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    if (visible) {
        showWhenTrayExists();
    } else if (shown_) {
        tray_->hide();
        shown_ = false;
    }
}

void TrayIcon::showWhenTrayExists() {
    if (!tray_->isAvailable())
        return;
    // The application's icon may have been set since the last look.
    tray_->setIcon(currentIcon());
    tray_->show();
    shown_ = true;
}

void TrayIcon::trayAppeared() {
    if (visible_ && !shown_)
        showWhenTrayExists();
}

void TrayIcon::setPopupMenu(QMenu* menu) {
    if (menu == menu_)
        return;
    disconnect(menuGone_);
    if (menu_)
        menu_->removeEventFilter(this);
    menu_ = menu;
    if (menu) {
        // Turning the automatic popup on or off changes what the desktop must hold.
        menu->installEventFilter(this);
        menuGone_ = connect(menu, &QObject::destroyed, this, [this] {
            menu_ = nullptr;
            giveMenuToDesktop();
        });
    }
    giveMenuToDesktop();
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event) {
    if (watched == menu_ && event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == kAutoPopup)
        giveMenuToDesktop();
    return QObject::eventFilter(watched, event);
}

bool TrayIcon::menuPopsUp() const {
    return menu_ && menuAutoPopup(*menu_);
}

// The desktop places the menu itself, next to the panel: Wayland tells no program where
// the pointer is, so the menu cannot be popped up at a position from here.
void TrayIcon::giveMenuToDesktop() {
    tray_->setContextMenu(menuPopsUp() ? menu_.data() : nullptr);
}

void TrayIcon::setIcon(const QIcon& icon) {
    icon_ = icon;
    tray_->setIcon(currentIcon());
}

QIcon TrayIcon::currentIcon() const {
    return icon_.isNull() ? QGuiApplication::windowIcon() : icon_;
}

void TrayIcon::setHint(const QString& text) {
    int length = qMin(text.size(), kHintLength);
    // Never keep half of a character written with two code units.
    if (length < text.size() && length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    const QString cut = text.left(length);
    if (cut == hint_)
        return;
    hint_ = cut;
    tray_->setToolTip(hint_);
}

void TrayIcon::activated(TrayActivation activation) {
    const std::vector<TrayIconStep> steps = trayIconSteps(activation, menuPopsUp());
    runUserAction([&] {
        for (const TrayIconStep& step : steps)
            run(step);
    });
}

void TrayIcon::run(const TrayIconStep& step) {
    const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
    switch (step.kind) {
    case TrayIconStep::Click:
        if (onClick)
            onClick();
        break;
    case TrayIconStep::DblClick:
        if (onDblClick)
            onDblClick();
        break;
    case TrayIconStep::MouseDown:
        if (onMouseDown)
            onMouseDown(step.button, keys, step.doubleClick);
        break;
    case TrayIconStep::MouseMove:
        if (onMouseMove)
            onMouseMove(keys);
        break;
    case TrayIconStep::MouseUp:
        if (onMouseUp)
            onMouseUp(step.button, keys, step.doubleClick);
        break;
    case TrayIconStep::PopupMenu:
        // Nothing to do here: the desktop pops up the menu it was given (see
        // giveMenuToDesktop()) on the same click.
        break;
    }
}

void setMenuAutoPopup(QMenu& menu, bool on) {
    menu.setProperty(kAutoPopup, on);
}

bool menuAutoPopup(const QMenu& menu) {
    const QVariant on = menu.property(kAutoPopup);
    return !on.isValid() || on.toBool();
}

TrayIcon* makeBeaconetTrayIcon(QObject* owner) {
    auto* icon = new TrayIcon(owner);
    icon->setObjectName(QStringLiteral("SysTray1"));
    icon->setHint(QStringLiteral("Pellucor PRO 2005 (beaconet)"));
    return icon;
}

} // namespace px
