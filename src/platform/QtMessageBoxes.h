#pragma once

#include "MessageBoxes.h"

namespace px {

// Modal QMessageBox boxes captioned with the product title. The only place in the
// project that uses QMessageBox directly.
class QtMessageBoxes final : public MessageBoxes {
public:
    void show(MessageKind kind, const QString& text) override;
    bool askYesNo(const QString& text, DefaultButton defaultButton = DefaultButton::Yes) override;
    bool askNoYesToAll(const QString& text) override;
    std::optional<QString> askPassword(const QString& text) override;
};

} // namespace px
