#include "QtTray.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#ifdef PX_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#endif

namespace px {

namespace {

// The service a StatusNotifierItem panel registers on the session bus.
const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

bool watcherRegistered() {
#ifdef PX_HAVE_QTDBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(kWatcherService).value();
#else
    return false;
#endif
}

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

// Qt decides once per process, at its first tray question, whether it uses the
// StatusNotifierItem protocol, and sticks to that answer. Asked before the panel has
// started (a program started at login), it would never show an icon on Wayland. So the
// panel's watcher service is looked up here first, Qt is asked only where it has another
// answer (X11's own tray, Windows, macOS), and no QSystemTrayIcon is made before a tray
// exists. A tray that appears later is noticed through the bus (the watcher service
// registering), and elsewhere by asking Qt again every few seconds after it said no, as
// an X11 tray announces itself only to Qt's internals.
bool trayAvailable() {
    if (watcherRegistered())
        return true;
    if (onWayland())
        return false;
    return QSystemTrayIcon::isSystemTrayAvailable();
}

TrayActivation activationOf(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        return TrayActivation::Trigger;
    case QSystemTrayIcon::DoubleClick:
        return TrayActivation::DoubleClick;
    case QSystemTrayIcon::Context:
        return TrayActivation::Context;
    case QSystemTrayIcon::MiddleClick:
        return TrayActivation::MiddleClick;
    case QSystemTrayIcon::Unknown:
        break;
    }
    return TrayActivation::Unknown;
}

constexpr int kRecheckMs = 5000;

class QtTray final : public Tray {
public:
    QtTray(std::function<void(TrayActivation)> onActivated, std::function<void()> onTrayAppeared)
        : onActivated_(std::move(onActivated)), onTrayAppeared_(std::move(onTrayAppeared)) {
#ifdef PX_HAVE_QTDBUS
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected()) {
            watcher_ = std::make_unique<QDBusServiceWatcher>(
                kWatcherService, bus, QDBusServiceWatcher::WatchForRegistration);
            QObject::connect(watcher_.get(), &QDBusServiceWatcher::serviceRegistered,
                             [this] { trayAppeared(); });
        }
#endif
        recheck_.setInterval(kRecheckMs);
        QObject::connect(&recheck_, &QTimer::timeout, [this] {
            if (trayAvailable())
                trayAppeared();
        });
    }
    ~QtTray() override = default;

    bool isAvailable() const override {
        if (trayAvailable())
            return true;
        if (!onWayland() && !recheck_.isActive())
            recheck_.start();
        return false;
    }

    void show() override {
        if (!trayAvailable())
            return;
        recheck_.stop();
        if (!icon_) {
            icon_ = std::make_unique<QSystemTrayIcon>();
            icon_->setIcon(image_);
            icon_->setToolTip(toolTip_);
            icon_->setContextMenu(menu_);
            QObject::connect(icon_.get(), &QSystemTrayIcon::activated,
                             [this](QSystemTrayIcon::ActivationReason reason) {
                                 if (onActivated_)
                                     onActivated_(activationOf(reason));
                             });
        }
        icon_->show();
    }
    void hide() override {
        if (icon_)
            icon_->hide();
    }
    bool isShown() const override {
        return icon_ && icon_->isVisible();
    }

    void setIcon(const QIcon& icon) override {
        image_ = icon;
        if (icon_)
            icon_->setIcon(icon);
    }
    void setToolTip(const QString& text) override {
        toolTip_ = text;
        if (icon_)
            icon_->setToolTip(text);
    }
    void setContextMenu(QMenu* menu) override {
        menu_ = menu;
        if (icon_)
            icon_->setContextMenu(menu);
    }

private:
    void trayAppeared() {
        recheck_.stop();
        if (onTrayAppeared_)
            onTrayAppeared_();
    }

    std::function<void(TrayActivation)> onActivated_;
    std::function<void()> onTrayAppeared_;
    QIcon image_;
    QString toolTip_;
    QPointer<QMenu> menu_;
    // Runs while the last answer was "no tray" on a desktop that may not tell the bus.
    mutable QTimer recheck_;
#ifdef PX_HAVE_QTDBUS
    std::unique_ptr<QDBusServiceWatcher> watcher_;
#endif
    // Made only once a tray exists (see trayAvailable()).
    std::unique_ptr<QSystemTrayIcon> icon_;
};

} // namespace

std::unique_ptr<Tray> QtTrays::create(std::function<void(TrayActivation)> onActivated,
                                      std::function<void()> onTrayAppeared) {
    return std::make_unique<QtTray>(std::move(onActivated), std::move(onTrayAppeared));
}

} // namespace px
