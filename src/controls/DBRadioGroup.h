#pragma once

#include "FieldLink.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>

namespace px {

// A group of radio buttons bound to a text field. The field stores the value of the
// chosen button: its caption, or the matching entry of values when given ("Set" stored
// as "TRUE"). A stored value matching no button leaves every button unchecked.
class DBRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    DBRadioGroup(const QString& name, const QString& title, const QStringList& captions,
                 DataSource* source, const QString& field, QWidget* parent = nullptr,
                 const QStringList& values = {}, int columns = 1);

    FieldLink& link() { return link_; }
    QRadioButton* button(int index) const;
    // The index of the checked button, -1 for none.
    int itemIndex() const;
    // Checks the button as a click does: writes its value into the row.
    void choose(int index);

private:
    FieldLink link_;
    QStringList captions_, values_;
    QButtonGroup group_;
    bool showing_ = false;
    void showField();
};

} // namespace px
