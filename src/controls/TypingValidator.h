#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace px {

// What a line edit lets the user type. Upper case turns every letter to a capital, typed
// or set by the program (a stored "il" shows as "IL" and stays stored as it is until the
// user types into the box). The cursor stays after what was typed even where a capital
// is longer than its letter ("ß" becomes "SS"). The validator installs itself on the
// box.
class TypingValidator : public QValidator {
    Q_OBJECT
public:
    explicit TypingValidator(QLineEdit* box);

    void setUpperCase(bool on);
    bool upperCase() const { return upperCase_; }

    // Puts the program's own text into the box.
    void showText(const QString& text);

    State validate(QString& input, int& pos) const override;

private:
    QLineEdit* box_;
    bool upperCase_ = false;
};

} // namespace px
