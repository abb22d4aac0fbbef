/*
 * Lays radio buttons out column by column and keeps the checked one in step with a text field. A
 * click reaches choose, which writes the button's stored value. showField maps the field's text
 * back to a button index through values, or through captions when no values were given.
 */
#include "DBRadioGroup.h"

#include <QGridLayout>

namespace px {

DBRadioGroup::DBRadioGroup(const QString& name, const QString& title, const QStringList& captions,
                           DataSource* source, const QString& field, QWidget* parent,
                           const QStringList& values, int columns)
    : QGroupBox(title, parent), link_(this, [this] { showField(); }), captions_(captions),
      values_(values) {
    setObjectName(name);
    auto* grid = new QGridLayout(this);
    // Filled column by column, as many rows as the widest column needs.
    const int perColumn =
        captions.isEmpty()
            ? 1
            : int((captions.size() + std::max(columns, 1) - 1) / std::max(columns, 1));
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], this);
        button->setObjectName(name + QString::number(i));
        group_.addButton(button, i);
        grid->addWidget(button, i % perColumn, i / perColumn);
    }
    group_.setExclusive(true);
    connect(&group_, &QButtonGroup::idClicked, this, &DBRadioGroup::choose);
    link_.setDataField(field);
    link_.setDataSource(source);
}

QRadioButton* DBRadioGroup::button(int index) const {
    return qobject_cast<QRadioButton*>(group_.button(index));
}

int DBRadioGroup::itemIndex() const {
    return group_.checkedId();
}

void DBRadioGroup::choose(int index) {
    if (showing_ || index < 0 || index >= captions_.size())
        return;
    // A values list shorter than the captions falls back to the caption.
    const QString value = values_.value(index, captions_[index]);
    // Choosing the value already stored writes nothing, so the row is not put into edit.
    if (link_.hasRow() && link_.displayText() == value) {
        showField();
        return;
    }
    link_.writeInput(value);
}

void DBRadioGroup::showField() {
    const QString value = link_.displayText();
    const QStringList& stored = values_.isEmpty() ? captions_ : values_;
    const int index = link_.hasRow() ? int(stored.indexOf(value)) : -1;
    showing_ = true;
    if (index >= 0 && index < captions_.size()) {
        group_.button(index)->setChecked(true);
    } else if (QAbstractButton* checked = group_.checkedButton()) {
        // An exclusive group refuses to uncheck its last button.
        group_.setExclusive(false);
        checked->setChecked(false);
        group_.setExclusive(true);
    }
    showing_ = false;
}

} // namespace px
