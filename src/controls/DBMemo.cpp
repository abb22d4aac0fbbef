#include "DBMemo.h"

namespace px {

DBMemo::DBMemo(const QString& name, DataSource* source, const QString& field, QWidget* parent)
    : QPlainTextEdit(parent), link_(this, [this] { showField(); }) {
    setObjectName(name);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab goes on to the next box, as in every other box of the windows.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::typed);
    link_.setDataField(field);
    link_.setDataSource(source);
}

void DBMemo::showField() {
    const QString shown = link_.displayText();
    if (toPlainText() == shown)
        return;
    showing_ = true;
    setPlainText(shown);
    showing_ = false;
}

void DBMemo::typed() {
    if (showing_ || isReadOnly())
        return;
    link_.writeInput(toPlainText());
}

} // namespace px
