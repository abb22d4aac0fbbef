/*
 * Tests two dialog helpers. setDefaultButton makes Enter in a line edit click only the chosen
 * default button, or none. keepOpenOnEscape stops Esc from closing the dialog. Dialog builds a
 * window with a line edit and two buttons, and addLateButton adds a third after the helper has
 * run, so the checks also cover a button created later.
 */
#include "controls/DialogKeys.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace px {
namespace {

// A dialog with a box and three buttons; the third is added after the rule was set.
struct Dialog {
    QDialog window;
    QLineEdit* box = new QLineEdit(&window);
    QPushButton* first = new QPushButton("First", &window);
    QPushButton* ok = new QPushButton("OK", &window);
    QPushButton* late = nullptr;

    Dialog() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(first);
        layout->addWidget(ok);
    }
    void addLateButton() {
        late = new QPushButton("Later", &window);
        window.layout()->addWidget(late);
    }
    void show() {
        window.show();
        // Makes the dialog active so the simulated keys go to the focused box.
        QApplication::setActiveWindow(&window);
        box->setFocus();
    }
};

// Return and keypad Enter act alike. With nullptr no button is clicked, and the other buttons are
// neither default nor autoDefault, which would otherwise let them take Enter.
TEST(DialogKeys, EnterInABoxClicksOnlyTheChosenDefaultButton) {
    const struct {
        bool withOk;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {false, Qt::Key_Return, Qt::NoModifier},
        {false, Qt::Key_Enter, Qt::KeypadModifier},
        {true, Qt::Key_Return, Qt::NoModifier},
        {true, Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const auto& c : cases) {
        Dialog d;
        setDefaultButton(&d.window, c.withOk ? d.ok : nullptr);
        d.addLateButton();
        QSignalSpy first(d.first, &QPushButton::clicked);
        QSignalSpy ok(d.ok, &QPushButton::clicked);
        QSignalSpy late(d.late, &QPushButton::clicked);
        d.show();
        QTest::keyClick(d.box, c.key, c.modifiers);
        EXPECT_EQ(first.count(), 0) << c.withOk;
        EXPECT_EQ(late.count(), 0) << c.withOk;
        EXPECT_EQ(ok.count(), c.withOk ? 1 : 0);
        EXPECT_EQ(d.ok->isDefault(), c.withOk);
        for (QPushButton* other : {d.first, d.late}) {
            EXPECT_FALSE(other->isDefault()) << other->text().toStdString();
            EXPECT_FALSE(other->autoDefault()) << other->text().toStdString();
        }
    }
}

// Esc closes the dialog unless keepOpenOnEscape was applied. The typed text survives either way,
// and close() still works.
TEST(DialogKeys, EscKeepsTheDialogOpenOnlyWhenAsked) {
    for (bool keepOpen : {false, true}) {
        Dialog d;
        if (keepOpen)
            keepOpenOnEscape(&d.window);
        d.show();
        QTest::keyClicks(d.box, "typed");
        QTest::keyClick(d.box, Qt::Key_Escape);
        EXPECT_EQ(d.window.isVisible(), keepOpen);
        EXPECT_EQ(d.box->text(), "typed");
        // Closing it by its close box still works.
        d.window.close();
        EXPECT_FALSE(d.window.isVisible());
    }
}

} // namespace
} // namespace px
