#include "TypingValidator.h"

#include <QLineEdit>
#include <algorithm>

namespace px {

namespace {

QString capitals(const QString& text, bool on) {
    return on ? text.toUpper() : text;
}

} // namespace

TypingValidator::TypingValidator(QLineEdit* box) : QValidator(box), box_(box) {
    held_.insert(box->text());
    before_ = int(box->text().size());
    // textChanged comes after the validator has passed the new text, so until then
    // before_ still holds the length the change started from.
    connect(box, &QLineEdit::textChanged, this, &TypingValidator::heldText);
    box->setValidator(this);
}

void TypingValidator::setUpperCase(bool on) {
    upperCase_ = on;
}

void TypingValidator::setLimit(int characters) {
    limit_ = std::max(0, characters);
}

void TypingValidator::showText(const QString& text) {
    showing_ = true;
    // Given in capitals already: the box checks only a text that differs from its own.
    box_->setText(capitals(text, upperCase_));
    showing_ = false;
    held_ = {box_->text()};
    before_ = int(box_->text().size());
}

void TypingValidator::heldText(const QString& text) {
    before_ = int(text.size());
    if (limit_ > 0)
        held_.insert(text);
}

QValidator::State TypingValidator::validate(QString& input, int& pos) const {
    // What stands before the cursor and what after are turned to capitals apart, so that
    // the cursor stays after the typed text when a capital is longer than its letter.
    QString head = input.left(pos);
    const QString tail = capitals(input.mid(pos), upperCase_);
    QString shownHead = capitals(head, upperCase_);
    const int allowed = std::max(limit_, before_);
    int excess = int(shownHead.size() + tail.size()) - allowed;
    if (limit_ > 0 && !showing_ && excess > 0 && !held_.contains(shownHead + tail)) {
        // The text grew beyond the limit: what was typed or pasted last (it ends at the
        // cursor) is dropped until the text fits, a whole character at a time.
        int keep = int(head.size());
        while (excess > 0 && keep > 0) {
            int width = 1;
            if (keep >= 2 && head.at(keep - 1).isLowSurrogate() &&
                head.at(keep - 2).isHighSurrogate())
                width = 2;
            excess -= int(capitals(head.mid(keep - width, width), upperCase_).size());
            keep -= width;
        }
        head.truncate(keep);
        shownHead = capitals(head, upperCase_);
    }
    input = shownHead + tail;
    pos = int(shownHead.size());
    return Acceptable;
}

} // namespace px
