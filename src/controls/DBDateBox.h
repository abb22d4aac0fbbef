#pragma once

#include "FieldLink.h"

#include <QDate>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

namespace px {

// A date field the user cannot type into: a read-only box in the short date format
// and a "..." button beside it. The button only signals; the window decides where the
// date comes from (the date picker) and calls setDate.
class DBDateBox : public QWidget {
    Q_OBJECT
public:
    DBDateBox(const QString& name, DataSource* source, const QString& field,
              QWidget* parent = nullptr);

    FieldLink& link() { return link_; }
    QLineEdit* box() const { return box_; }
    QToolButton* button() const { return button_; }
    // Puts the row into edit and stores the date (no time of day).
    void setDate(const QDate& date);

signals:
    void buttonClicked();

private:
    FieldLink link_;
    QLineEdit* box_;
    QToolButton* button_;
    void showField();
};

} // namespace px
