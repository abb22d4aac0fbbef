#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

namespace px {

// One question: a group of two radio buttons side by side, item 0 the first choice and
// item 1 the second. Its tag is the QuestionID; it is also kept as the "tag" property.
class QuestionRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    QuestionRadioGroup(int tag, const QString& firstChoice, const QString& secondChoice,
                       QWidget* parent = nullptr);

    int tag() const { return tag_; }
    QRadioButton* button(int index) const;
    // The index of the checked item; -1 for none.
    int itemIndex() const;
    // Checks the item, or no item for -1, without counting as a click.
    void setItemIndex(int index);

signals:
    // The user chose an item.
    void clicked();

private:
    int tag_;
    QButtonGroup group_;
};

} // namespace px
