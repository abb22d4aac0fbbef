#include "QuestionRadioGroup.h"

#include <QHBoxLayout>

namespace px {

QuestionRadioGroup::QuestionRadioGroup(int tag, const QString& firstChoice,
                                       const QString& secondChoice, QWidget* parent)
    : QGroupBox(parent), tag_(tag), group_(this) {
    setProperty("tag", tag);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    int index = 0;
    for (const QString& caption : {firstChoice, secondChoice}) {
        auto* button = new QRadioButton(caption, this);
        group_.addButton(button, index++);
        layout->addWidget(button);
    }
    // Only a click on an item is a click of the group: checking an item from the code
    // (setItemIndex) does not emit it.
    connect(&group_, &QButtonGroup::idClicked, this, [this] { emit clicked(); });
}

QRadioButton* QuestionRadioGroup::button(int index) const {
    return qobject_cast<QRadioButton*>(group_.button(index));
}

int QuestionRadioGroup::itemIndex() const {
    return group_.checkedId();
}

void QuestionRadioGroup::setItemIndex(int index) {
    if (QAbstractButton* b = group_.button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group never lets its last checked button go.
    group_.setExclusive(false);
    for (QAbstractButton* b : group_.buttons())
        b->setChecked(false);
    group_.setExclusive(true);
}

} // namespace px
