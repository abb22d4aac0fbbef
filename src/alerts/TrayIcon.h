#pragma once

#include "platform/Tray.h"

#include <QIcon>
#include <QMenu>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

namespace px {

struct TrayIconStep;

// An icon with a tool tip in the desktop's notification area, turning the clicks the
// desktop reports into events and an optional popup menu (TSysTray). It has no window of
// its own; its owner, usually a window, destroys it.
//
// The icon is shown while Visible is true and the desktop has a notification area: when
// there is none yet (a program started at login before the panel, or GNOME without a
// tray extension), Visible is kept and the icon appears as soon as one exists.
class TrayIcon : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)
    Q_PROPERTY(QIcon Icon READ icon WRITE setIcon)
    Q_PROPERTY(QString Hint READ hint WRITE setHint)

public:
    // The longest tool tip, in characters.
    static constexpr int kHintLength = 63;

    explicit TrayIcon(QObject* owner = nullptr);
    // Takes a shown icon out of the notification area.
    ~TrayIcon() override;

    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    // Shown by the desktop on a right click while its automatic popup is on (see
    // setMenuAutoPopup); forgotten when the menu is destroyed.
    QMenu* popupMenu() const { return menu_; }
    void setPopupMenu(QMenu* menu);
    // Empty shows the application's icon.
    QIcon icon() const { return icon_; }
    void setIcon(const QIcon& icon);
    // Keeps the first kHintLength characters.
    QString hint() const { return hint_; }
    void setHint(const QString& text);

    // Events, each raised only when set. Desktops report whole clicks only, so a left
    // click raises onClick and then onMouseUp, a double click onDblClick and then
    // onMouseDown with doubleClick set, a right click onMouseDown, a middle click
    // onMouseDown. No desktop reports pointer moves: onMouseMove is never raised there.
    // An exception from a handler is shown in an error box and ends that click's events.
    using MouseEvent =
        std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers keys, bool doubleClick)>;
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    MouseEvent onMouseDown;
    std::function<void(Qt::KeyboardModifiers keys)> onMouseMove;
    MouseEvent onMouseUp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activated(TrayActivation activation);
    void run(const TrayIconStep& step);
    void showWhenTrayExists();
    void trayAppeared();
    bool menuPopsUp() const;
    void giveMenuToDesktop();
    QIcon currentIcon() const;

    std::unique_ptr<Tray> tray_;
    bool visible_ = false;
    bool shown_ = false;
    QPointer<QMenu> menu_;
    QMetaObject::Connection menuGone_;
    QIcon icon_;
    QString hint_;
};

// A popup menu's automatic popup: on unless turned off. With it off, a right click on a
// tray icon raises only onMouseDown and shows no menu.
void setMenuAutoPopup(QMenu& menu, bool on);
bool menuAutoPopup(const QMenu& menu);

// Beaconet's own icon (SysTray1): hidden, the application's icon, its hint, no menu and
// no handlers.
TrayIcon* makeBeaconetTrayIcon(QObject* owner);

} // namespace px
