#pragma once

#include "platform/MessageBoxes.h"

#include <QString>
#include <deque>
#include <optional>
#include <ostream>
#include <vector>

namespace px {

// Records every box and answers questions from a script.
class FakeMessageBoxes final : public MessageBoxes {
public:
    // YesNoDefaultNo: Yes and No with No the default button.
    enum class Kind {
        Information,
        Warning,
        Error,
        Plain,
        YesNo,
        NoYesToAll,
        YesNoDefaultNo,
        Password
    };
    struct Shown {
        Kind kind;
        QString text;
        friend bool operator==(const Shown&, const Shown&) = default;
        // How a failed test prints a box.
        friend void PrintTo(const Shown& shown, std::ostream* out) {
            *out << "{" << int(shown.kind) << ", \"" << shown.text.toStdString() << "\"}";
        }
    };

    void show(MessageKind kind, const QString& text) override;
    bool askYesNo(const QString& text, DefaultButton defaultButton = DefaultButton::Yes) override;
    bool askNoYesToAll(const QString& text) override;
    std::optional<QString> askPassword(const QString& text) override;

    // Every box, in order, questions included.
    std::vector<Shown> shown;
    // Answers to the next questions, first one first (true = Yes / Yes to All).
    // A question with no scripted answer gets false (No).
    std::deque<bool> answers;
    // What the next password boxes are given, first one first; nothing is Cancel, and so
    // is a box with no scripted answer.
    std::deque<std::optional<QString>> passwords;

private:
    bool nextAnswer();
};

} // namespace px
