#pragma once

#include <QString>
#include <functional>
#include <memory>

class QIcon;
class QMenu;

namespace px {

// What the desktop reports about a click on a notification-area icon. Desktops that speak
// the StatusNotifierItem protocol (every Linux panel today) report no pointer moves, no
// button releases and no position: these four are all there is.
enum class TrayActivation { Unknown, Trigger, DoubleClick, Context, MiddleClick };

// One icon in the desktop's notification area. It is shown only while the desktop has a
// notification area; the owner asks isAvailable() and is told when one appears.
class Tray {
public:
    virtual ~Tray() = default;
    // A notification area exists now.
    virtual bool isAvailable() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isShown() const = 0;
    virtual void setIcon(const QIcon& icon) = 0;
    virtual void setToolTip(const QString& text) = 0;
    // The menu the desktop places and shows on a right click; nullptr for none.
    virtual void setContextMenu(QMenu* menu) = 0;
};

// Makes notification-area icons; a program may own several.
class Trays {
public:
    virtual ~Trays() = default;
    // A hidden icon. onActivated receives each click the desktop reports; onTrayAppeared
    // is called when a notification area appears after having been missing.
    virtual std::unique_ptr<Tray> create(std::function<void(TrayActivation)> onActivated,
                                         std::function<void()> onTrayAppeared) = 0;
};

} // namespace px
