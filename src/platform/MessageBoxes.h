#pragma once

#include <QString>
#include <optional>

namespace px {

enum class MessageKind { Information, Warning, Error, Plain };

// Modal message boxes. Every box carries the product title as its caption.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A box with one OK button.
    virtual void show(MessageKind kind, const QString& text) = 0;
    // Which button Enter presses.
    enum class DefaultButton { Yes, No };
    // A warning with Yes and No; true on Yes. When Yes throws work away, No is the
    // default, so that Enter keeps it.
    virtual bool askYesNo(const QString& text,
                          DefaultButton defaultButton = DefaultButton::Yes) = 0;
    // A warning with No and Yes to All, in that order; true only on Yes to All.
    virtual bool askNoYesToAll(const QString& text) = 0;
    // A box with `text`, a hidden-text field, OK and Cancel; nothing on Cancel. The text
    // typed is never shown, logged or kept by the box.
    virtual std::optional<QString> askPassword(const QString& text) = 0;
};

} // namespace px
