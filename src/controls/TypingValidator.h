#pragma once

#include <QSet>
#include <QString>
#include <QValidator>

class QLineEdit;

namespace px {

// What a line edit lets the user type: capitals only, and no more than a number of
// characters. Neither ever changes a stored value behind the user's back:
// - Upper case turns every letter to a capital, typed or set by the program (a stored
//   "il" shows as "IL" and stays stored as it is until the user types into the box).
//   The cursor stays after what was typed even where a capital is longer than its
//   letter ("ß" becomes "SS").
// - The limit stops the text from growing beyond it. A longer text set by the program
//   shows whole and may shrink; it never grows, and no key cuts the rest of it.
// The validator installs itself on the box and follows its text.
class TypingValidator : public QValidator {
    Q_OBJECT
public:
    explicit TypingValidator(QLineEdit* box);

    void setUpperCase(bool on);
    bool upperCase() const { return upperCase_; }
    // 0: no limit.
    void setLimit(int characters);
    int limit() const { return limit_; }

    // Puts the program's own text into the box, whole whatever the limit.
    void showText(const QString& text);

    State validate(QString& input, int& pos) const override;

private:
    QLineEdit* box_;
    bool upperCase_ = false;
    int limit_ = 0;
    bool showing_ = false;
    // The length of the text before the change being checked.
    int before_ = 0;
    // Every text the box held since the program last set it: undo and redo may bring
    // them back, however long.
    QSet<QString> held_;
    void heldText(const QString& text);
};

} // namespace px
