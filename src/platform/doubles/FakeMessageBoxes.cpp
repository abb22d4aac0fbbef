/*
 * Records each box as a Kind with its text in shown, then answers questions from the front of a
 * scripted queue. Yes/no questions share answers, and password boxes use passwords. An exhausted
 * queue answers No or Cancel, so an unscripted question never blocks a test.
 */
#include "FakeMessageBoxes.h"

namespace px {

namespace {

FakeMessageBoxes::Kind kindOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information:
        return FakeMessageBoxes::Kind::Information;
    case MessageKind::Warning:
        return FakeMessageBoxes::Kind::Warning;
    case MessageKind::Error:
        return FakeMessageBoxes::Kind::Error;
    case MessageKind::Plain:
        return FakeMessageBoxes::Kind::Plain;
    }
    // Reached only for a value outside the four enumerators.
    return FakeMessageBoxes::Kind::Plain;
}

} // namespace

void FakeMessageBoxes::show(MessageKind kind, const QString& text) {
    shown.push_back({kindOf(kind), text});
}

bool FakeMessageBoxes::askYesNo(const QString& text, DefaultButton defaultButton) {
    shown.push_back(
        {defaultButton == DefaultButton::No ? Kind::YesNoDefaultNo : Kind::YesNo, text});
    return nextAnswer();
}

bool FakeMessageBoxes::askNoYesToAll(const QString& text) {
    shown.push_back({Kind::NoYesToAll, text});
    return nextAnswer();
}

std::optional<QString> FakeMessageBoxes::askPassword(const QString& text) {
    shown.push_back({Kind::Password, text});
    // The box is recorded even when no password is scripted.
    if (passwords.empty())
        return std::nullopt;
    std::optional<QString> password = passwords.front();
    passwords.pop_front();
    return password;
}

bool FakeMessageBoxes::nextAnswer() {
    if (answers.empty())
        return false;
    // Each scripted answer is consumed once, in order, and shared by both kinds of yes/no
    // question.
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace px
