#include "DBEdit.h"

#include "TypingValidator.h"
#include "data/DataError.h"
#include "data/DataSet.h"

namespace px {

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent), link_(this, [this] { showField(); }), typing_(new TypingValidator(this)) {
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
    if (on == typing_->upperCase())
        return;
    typing_->setUpperCase(on);
    showField();
}

bool DBEdit::upperCase() const {
    return typing_->upperCase();
}

void DBEdit::setTypingLimit(int characters) {
    ownLimit_ = characters > 0;
    typing_->setLimit(characters);
    showField();
}

int DBEdit::typingLimit() const {
    return typing_->limit();
}

void DBEdit::showField() {
    // Unless the window set a limit of its own, the box takes no more typed characters
    // than the field holds.
    if (!ownLimit_ && link_.hasRow()) {
        const DataSet* ds = link_.dataSet();
        try {
            if (ds->fieldType(link_.dataField()) == FieldType::Text)
                typing_->setLimit(ds->fieldSize(link_.dataField()));
        } catch (const DataError&) {
        }
    }
    const QString shown = link_.displayText();
    // An upper-case box shows the stored text in capitals: compared so, a box the user
    // is typing in is not set again (which would move the cursor).
    if ((upperCase() ? shown.toUpper() : shown) == text())
        return;
    showing_ = true;
    typing_->showText(shown);
    setCursorPosition(0);
    showing_ = false;
}

void DBEdit::onTextEdited(const QString& text) {
    if (showing_)
        return;
    link_.writeInput(text);
}

} // namespace px
