#pragma once

#include "FieldLink.h"

#include <QLineEdit>

namespace px {

class TypingValidator;

// A line edit bound to a text field. Typing puts the row into edit and writes the text
// at once. With upper case on, the box shows capitals and stores what the user types in
// capitals. The typing limit (by default the field's size) stops only the user: a
// longer stored value shows whole and one key never cuts it (QLineEdit's maxLength
// would). Read-only boxes show the field and refuse input (the date boxes use DBDateBox
// instead).
class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    DBEdit(const QString& name, DataSource* source, const QString& field,
           QWidget* parent = nullptr);

    FieldLink& link() { return link_; }
    void setDataSource(DataSource* source) { link_.setDataSource(source); }
    void setDataField(const QString& field) { link_.setDataField(field); }
    void setUpperCase(bool on);
    bool upperCase() const;
    // The most characters the user can type or paste in; 0 gives back the field's size.
    void setTypingLimit(int characters);
    int typingLimit() const;

private:
    FieldLink link_;
    TypingValidator* typing_;
    bool ownLimit_ = false;
    bool showing_ = false;
    void showField();
    void onTextEdited(const QString& text);
};

} // namespace px
