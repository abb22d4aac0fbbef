#include "DBEdit.h"

#include "data/DataError.h"
#include "data/DataSet.h"

#include <QValidator>

namespace px {

namespace {

// Turns letters to capitals as they are typed or pasted; text set by the program is
// shown as stored.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

constexpr int kDefaultMaxLength = 32767; // QLineEdit's own

} // namespace

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), link_(this, [this] { showField(); }) {
    connect(this, &QLineEdit::textEdited, this, &DBEdit::onTextEdited);
    showField();
}

DBEdit::DBEdit(const QString& name, DataSource* source, const QString& field, QWidget* parent)
    : DBEdit(parent) {
    setObjectName(name);
    link_.setDataField(field);
    link_.setDataSource(source);
}

void DBEdit::setUpperCase(bool on) {
    if (on == upperCase_)
        return;
    upperCase_ = on;
    setValidator(on ? new UpperCaseValidator(this) : nullptr);
}

void DBEdit::showField() {
    const QString shown = link_.displayText();
    // Like the field it shows, the box takes no more characters than the field holds,
    // unless the window set a limit of its own.
    if (maxLength() == kDefaultMaxLength && link_.hasRow()) {
        const DataSet* ds = link_.dataSet();
        try {
            if (ds->fieldType(link_.dataField()) == FieldType::Text &&
                ds->fieldSize(link_.dataField()) > 0)
                setMaxLength(ds->fieldSize(link_.dataField()));
        } catch (const DataError&) {
        }
    }
    if (shown == text())
        return;
    showing_ = true;
    setText(shown);
    setCursorPosition(0);
    showing_ = false;
}

void DBEdit::onTextEdited(const QString& text) {
    if (showing_)
        return;
    link_.writeInput(text);
}

} // namespace px
