#pragma once

#include "platform/Tray.h"

#include <QIcon>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <memory>

namespace px {

// Notification-area icons that record what they would show. A test says whether the
// desktop has a notification area, makes one appear, and delivers clicks to an icon.
class FakeTrays final : public Trays {
public:
    // What one icon was told. Kept after the icon is destroyed, so a test can still read
    // what its owner did on the way out.
    struct Record {
        bool shown = false;
        QIcon icon;
        QString toolTip;
        QMenu* contextMenu = nullptr;
        // "show" and "hide", one per call, in order.
        QStringList calls;
        bool destroyed = false;
    };

    FakeTrays();
    ~FakeTrays() override;

    std::unique_ptr<Tray> create(std::function<void(TrayActivation)> onActivated,
                                 std::function<void()> onTrayAppeared) override;

    // Whether the desktop has a notification area (it has unless a test says not). Going
    // from false to true tells every live icon that a notification area appeared.
    void setAvailable(bool available);
    // How many icons were made, destroyed ones included.
    std::size_t count() const;
    // The record of the icon made index-th, 0 first.
    const Record& record(std::size_t index) const;
    // Delivers a click of the desktop to that icon, as the desktop would: it also shows
    // the icon's context menu on a right click (counted in menuPopups).
    void activate(std::size_t index, TrayActivation activation);
    // Context menus the desktop has popped up so far.
    int menuPopups() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace px
