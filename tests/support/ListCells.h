#pragma once

// The drop-down list cells of a grid, as a user works them.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QTest>

namespace px {

// The list whose cell editor has the focus, or null.
inline QComboBox* focusedList() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* list = qobject_cast<QComboBox*>(w))
            return list;
    return nullptr;
}

inline bool isListOpen(const QComboBox* list) {
    return list && list->view()->isVisible();
}

// How a user opens a closed list.
enum class OpenBy { F4, AltDown, Arrow };

inline void openList(QComboBox* list, OpenBy how) {
    switch (how) {
    case OpenBy::F4:
        QTest::keyClick(list, Qt::Key_F4);
        break;
    case OpenBy::AltDown:
        QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
        break;
    case OpenBy::Arrow: {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        option.subControls = QStyle::SC_All;
        const QRect arrow = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxArrow, list);
        QTest::mouseClick(list, Qt::LeftButton, {}, arrow.center());
        break;
    }
    }
    QApplication::processEvents();
}

// Chooses a value of the open list with the keys: Home, Down to the value, Enter.
inline void chooseListValue(QComboBox* list, const QString& value) {
    QAbstractItemView* values = list->view();
    QTest::keyClick(values, Qt::Key_Home);
    for (int row = 0; row < list->findText(value); ++row)
        QTest::keyClick(values, Qt::Key_Down);
    QTest::keyClick(values, Qt::Key_Return);
    QApplication::processEvents();
}

// Whether every value of the open list shows whole: the list is as wide as its
// longest value needs.
inline bool openListShowsValuesWhole(const QComboBox* list) {
    const QAbstractItemView* values = list->view();
    return values->viewport()->width() >= values->sizeHintForColumn(0);
}

} // namespace px
