/*
 * Shows in a combo box the name of the reference row whose key a bound field holds, and writes the
 * key of any name the user picks. fillList loads name and key pairs from the reference data set
 * and then calls showField, which selects the item whose key equals the field's value. picked
 * writes the key back through the link, while showing_ marks the times the program changes the
 * selection.
 */
#include "DBLookupComboBox.h"

namespace px {

DBLookupComboBox::DBLookupComboBox(const QString& name, DataSource* source, const QString& keyField,
                                   DataSet* list, const QString& listKey, const QString& listField,
                                   QWidget* parent)
    : ComboBox(parent), link_(this, [this] { showField(); }), list_(list), listKey_(listKey),
      listField_(listField) {
    setObjectName(name);
    // activated comes from the user only, never from the program showing the field.
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::picked);
    if (list)
        connect(list, &DataSet::rowsReset, this, &DBLookupComboBox::fillList);
    // The list is filled before the link has a source, so this first showField selects nothing;
    // setDataSource then shows the field again.
    fillList();
    link_.setDataField(keyField);
    link_.setDataSource(source);
}

QString DBLookupComboBox::shownText() const {
    return currentIndex() >= 0 ? currentText() : QString();
}

QStringList DBLookupComboBox::items() const {
    QStringList names;
    for (int i = 0; i < count(); ++i)
        names << itemText(i);
    return names;
}

void DBLookupComboBox::fillList() {
    showing_ = true;
    clear();
    if (list_ && list_->active())
        for (int i = 0; i < list_->recordCount(); ++i)
            addItem(list_->valueAt(i, listField_).toString(), list_->valueAt(i, listKey_));
    showing_ = false;
    showField();
}

void DBLookupComboBox::showField() {
    const QVariant key = link_.value();
    int index = -1;
    if (key.isValid() && !key.isNull())
        for (int i = 0; i < count() && index < 0; ++i)
            if (itemData(i).toLongLong() == key.toLongLong())
                index = i;
    showing_ = true;
    setCurrentIndex(index);
    showing_ = false;
}

void DBLookupComboBox::picked(int index) {
    if (showing_ || index < 0)
        return;
    link_.writeInput(itemData(index));
}

} // namespace px
