/*
 * A date field that only the program writes. A read-only line edit shows the linked field's
 * display text, and the "..." button beside it emits buttonClicked for the window to supply a
 * date. The link calls showField whenever the value must be shown again. setDate writes through
 * the same link, either a midnight date-time or an empty value.
 */
#include "DBDateBox.h"

#include <QDateTime>
#include <QHBoxLayout>

namespace px {

DBDateBox::DBDateBox(const QString& name, DataSource* source, const QString& field, QWidget* parent)
    : QWidget(parent), link_(this, [this] { showField(); }), box_(new QLineEdit(this)),
      button_(new QToolButton(this)) {
    setObjectName(name);
    box_->setObjectName(name + QStringLiteral("Box"));
    box_->setReadOnly(true);
    button_->setObjectName(name + QStringLiteral("Button"));
    button_->setText(QStringLiteral("..."));
    button_->setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(box_, 1);
    layout->addWidget(button_);
    // The button is square and as tall as the box.
    button_->setFixedSize(box_->sizeHint().height(), box_->sizeHint().height());
    setFocusProxy(box_);
    connect(button_, &QToolButton::clicked, this, &DBDateBox::buttonClicked);
    link_.setDataField(field);
    link_.setDataSource(source);
}

void DBDateBox::setDate(const QDate& date) {
    // Stored as a date-time: the date at midnight, which shows as the date alone. No
    // date empties the field.
    link_.writeInput(date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : QVariant());
}

void DBDateBox::showField() {
    box_->setText(link_.displayText());
    // The start of a long value stays in view.
    box_->setCursorPosition(0);
}

} // namespace px
