#include "DBComboBox.h"

#include <QLineEdit>

namespace px {

DBComboBox::DBComboBox(Style style, QWidget* parent)
    : ComboBox(parent), link_(this, [this] { showField(); }), style_(style) {
    if (style_ == Style::Editable) {
        setEditable(true);
        // The list only suggests: typed text is stored as typed, never completed or
        // added to the list behind the user's back.
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        connect(lineEdit(), &QLineEdit::textEdited, this, &DBComboBox::onUserInput);
    }
    // activated comes from the user only (mouse, keys, wheel), never from the program.
    connect(this, &QComboBox::activated, this, [this](int index) { onUserInput(itemText(index)); });
    showField();
}

DBComboBox::DBComboBox(const QString& name, Style style, DataSource* source, const QString& field,
                       const QStringList& items, QWidget* parent)
    : DBComboBox(style, parent) {
    setObjectName(name);
    setItems(items);
    link_.setDataField(field);
    link_.setDataSource(source);
}

void DBComboBox::setItems(const QStringList& items) {
    // The same list again, as after a save that changed no suggestion: nothing to show
    // anew, and nothing for whoever follows the box to hear.
    if (count() == items.size() && this->items() == items) {
        showField();
        return;
    }
    showing_ = true;
    clear();
    addItems(items);
    showing_ = false;
    showField();
}

QStringList DBComboBox::items() const {
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << itemText(i);
    return list;
}

QString DBComboBox::shownText() const {
    if (style_ == Style::Editable)
        return lineEdit()->text();
    return currentIndex() >= 0 ? currentText() : QString();
}

void DBComboBox::showField() {
    const QString value = link_.displayText();
    showing_ = true;
    if (style_ == Style::Editable) {
        if (lineEdit()->text() != value) {
            const int index = findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
            setCurrentIndex(index);
            if (index < 0)
                setEditText(value);
            lineEdit()->setCursorPosition(0);
        }
    } else if (currentIndex() < 0 || itemText(currentIndex()) != value) {
        // Each change of the data set's state shows the field again, mostly unchanged: a
        // box of a thousand items need not be searched for the item it shows.
        setCurrentIndex(findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    showing_ = false;
}

void DBComboBox::onUserInput(const QString& text) {
    if (showing_)
        return;
    if (link_.writeInput(text))
        emit userChanged(text);
}

} // namespace px
