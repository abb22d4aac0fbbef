#pragma once

#include "ComboBox.h"
#include "FieldLink.h"

#include <QPointer>

namespace px {

// A drop-down list of the names of a reference table, bound to the key field that
// points into it: the box shows the name of the row whose key the field holds, and
// picking a name writes that row's key. The names follow the reference data set
// whenever it is read again. A key that names no row shows an empty box.
class DBLookupComboBox : public ComboBox {
    Q_OBJECT
public:
    DBLookupComboBox(const QString& name, DataSource* source, const QString& keyField,
                     DataSet* list, const QString& listKey, const QString& listField,
                     QWidget* parent = nullptr);

    FieldLink& link() { return link_; }
    // The name the box shows, "" when none.
    QString shownText() const;
    // The names offered, in the reference data set's order.
    QStringList items() const;

private:
    FieldLink link_;
    QPointer<DataSet> list_;
    QString listKey_, listField_;
    bool showing_ = false;
    void fillList();
    void showField();
    void picked(int index);
};

} // namespace px
