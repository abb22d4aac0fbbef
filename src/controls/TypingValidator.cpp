#include "TypingValidator.h"

#include <QLineEdit>

namespace px {

namespace {

QString capitals(const QString& text, bool on) {
    return on ? text.toUpper() : text;
}

} // namespace

TypingValidator::TypingValidator(QLineEdit* box) : QValidator(box), box_(box) {
    box->setValidator(this);
}

void TypingValidator::setUpperCase(bool on) {
    upperCase_ = on;
}

void TypingValidator::showText(const QString& text) {
    // Given in capitals already: the box checks only a text that differs from its own.
    box_->setText(capitals(text, upperCase_));
}

QValidator::State TypingValidator::validate(QString& input, int& pos) const {
    // What stands before the cursor and what after are turned to capitals apart, so that
    // the cursor stays after the typed text when a capital is longer than its letter.
    const QString head = capitals(input.left(pos), upperCase_);
    input = head + capitals(input.mid(pos), upperCase_);
    pos = int(head.size());
    return Acceptable;
}

} // namespace px
