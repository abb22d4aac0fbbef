#pragma once

#include "FieldLink.h"

#include <QPlainTextEdit>

namespace px {

// A box of several lines bound to a text field, with a vertical scroll bar. Typing puts
// the row into edit and writes the text at once, as an edit box does.
class DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    DBMemo(const QString& name, DataSource* source, const QString& field,
           QWidget* parent = nullptr);

    FieldLink& link() { return link_; }

private:
    FieldLink link_;
    bool showing_ = false;
    void showField();
    void typed();
};

} // namespace px
