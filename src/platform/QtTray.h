#pragma once

#include "Tray.h"

namespace px {

// Notification-area icons over QSystemTrayIcon.
class QtTrays final : public Trays {
public:
    std::unique_ptr<Tray> create(std::function<void(TrayActivation)> onActivated,
                                 std::function<void()> onTrayAppeared) override;
};

} // namespace px
