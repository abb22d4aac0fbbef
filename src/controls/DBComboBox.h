#pragma once

#include "ComboBox.h"
#include "FieldLink.h"

#include <QStringList>

namespace px {

// A drop-down list bound to a text field. ListOnly lets the user pick list values only
// (a stored value outside the list shows as an empty box); Editable also takes free
// text. Picking or typing puts the row into edit and writes the text; the wheel picks
// only while the box has the focus.
class DBComboBox : public ComboBox {
    Q_OBJECT
public:
    enum class Style { ListOnly, Editable };

    explicit DBComboBox(Style style, QWidget* parent = nullptr);
    DBComboBox(const QString& name, Style style, DataSource* source, const QString& field,
               const QStringList& items = {}, QWidget* parent = nullptr);

    FieldLink& link() { return link_; }
    void setDataSource(DataSource* source) { link_.setDataSource(source); }
    void setDataField(const QString& field) { link_.setDataField(field); }
    // Replaces the list; the box shows the field again afterwards.
    void setItems(const QStringList& items);
    QStringList items() const;
    // The text the box shows (the field's value, or "" for a list-only box whose value
    // is not in the list).
    QString shownText() const;

signals:
    // The user picked a value or typed (not when the box follows the data set).
    void userChanged(const QString& text);

private:
    FieldLink link_;
    Style style_;
    bool showing_ = false;
    void showField();
    void onUserInput(const QString& text);
};

} // namespace px
