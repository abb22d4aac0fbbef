/*
 * Exercises the real Qt message boxes, password prompt and shell wrappers by driving the modal
 * dialogs they open. whenShown arms a polling timer before the call that opens a modal box. Once a
 * box of the wanted type is visible, the timer stops itself and passes the box to a callback. The
 * callback records its title, icon, buttons and default, then answers by click or key, so the
 * modal call returns with that answer. Each test must arm whenShown before each call under test,
 * once per box.
 */
#include "QtPrinters.h"
#include "platform/Platform.h"
#include "platform/QtMessageBoxes.h"
#include "platform/QtShell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace px {
namespace {

// Runs `act` on the next box of type Box once it is shown (the box is modal, so the call
// that shows it only returns once `act` has closed it).
template <class Box> void whenShown(std::function<void(Box&)> act) {
    // The timer has no parent and frees itself with deleteLater from its own timeout. It polls
    // every 10 ms because the box only appears later, inside the modal loop of the call under
    // test, and that loop is also what lets the timer fire at all.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<Box*>(widget);
            if (box != nullptr && box->isVisible()) {
                // Stopping before act runs matters: act closes this box, and a later tick could
                // otherwise catch the next box of the same type and answer it as well.
                poll->stop();
                poll->deleteLater();
                act(*box);
                return;
            }
        }
    });
    poll->start();
}

void whenBoxShows(std::function<void(QMessageBox&)> act) {
    whenShown<QMessageBox>(std::move(act));
}

// The texts of the box's buttons, left to right.
QStringList buttonTexts(const QMessageBox& box) {
    QList<QAbstractButton*> buttons = box.buttons();
    // Sorts by each button's x offset inside the box, so the list follows what the user sees
    // rather than the order buttons() hands back.
    std::sort(buttons.begin(), buttons.end(), [&](QAbstractButton* l, QAbstractButton* r) {
        return l->mapTo(&box, QPoint()).x() < r->mapTo(&box, QPoint()).x();
    });
    QStringList texts;
    for (QAbstractButton* button : buttons)
        texts << button->text();
    return texts;
}

// Matches the exact text including the mnemonic ampersand, so callers pass "&No" rather than "No";
// gives null when nothing matches.
QAbstractButton* buttonWithText(const QMessageBox& box, const QString& text) {
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

void whenPasswordBoxShows(std::function<void(QInputDialog&)> act) {
    whenShown<QInputDialog>(std::move(act));
}

// The first prompt is answered with Return and must give back the typed text unchanged, space and
// '#' included. The second gets typed text and then Escape, and must give nullopt, so cancelling
// throws away whatever was typed.
TEST(QtMessageBoxes, PasswordBoxHidesWhatIsTypedAndCancelGivesNothing) {
    QtMessageBoxes boxes;
    QString caption, label;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    whenPasswordBoxShows([&](QInputDialog& box) {
        caption = box.windowTitle();
        label = box.labelText();
        auto* field = box.findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        echo = field->echoMode();
        QTest::keyClicks(field, QStringLiteral("s3cret #9"));
        QTest::keyClick(field, Qt::Key_Return);
    });
    EXPECT_EQ(boxes.askPassword(QStringLiteral("The server asks for a password.")),
              std::optional<QString>(QStringLiteral("s3cret #9")));
    EXPECT_EQ(caption, QStringLiteral("Pellucor PRO 2005"));
    EXPECT_EQ(label, QStringLiteral("The server asks for a password."));
    EXPECT_EQ(echo, QLineEdit::Password);

    whenPasswordBoxShows([](QInputDialog& box) {
        auto* field = box.findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, QStringLiteral("typed"));
        QTest::keyClick(field, Qt::Key_Escape);
    });
    EXPECT_EQ(boxes.askPassword(QStringLiteral("The server asks for a password.")), std::nullopt);
}

TEST(QtMessageBoxes, NoYesToAllShowsNoFirstAndIsTrueOnlyOnYesToAll) {
    QtMessageBoxes boxes;
    QStringList texts;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultText;
    // Records the box's layout before answering, because the box is gone once the click returns
    // control to askNoYesToAll.
    whenBoxShows([&](QMessageBox& box) {
        texts = buttonTexts(box);
        title = box.windowTitle();
        icon = box.icon();
        defaultText = box.defaultButton() ? box.defaultButton()->text() : QString();
        QAbstractButton* yesToAll = buttonWithText(box, QStringLiteral("Yes to &All"));
        ASSERT_NE(yesToAll, nullptr);
        QTest::mouseClick(yesToAll, Qt::LeftButton);
    });
    EXPECT_TRUE(boxes.askNoYesToAll(QStringLiteral("Replace every file?")));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&No"), QStringLiteral("Yes to &All")}));
    EXPECT_EQ(title, QStringLiteral("Pellucor PRO 2005"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    // No is the default button, so a bare Enter declines replacing everything.
    EXPECT_EQ(defaultText, QStringLiteral("&No"));

    whenBoxShows([](QMessageBox& box) {
        QTest::mouseClick(buttonWithText(box, QStringLiteral("&No")), Qt::LeftButton);
    });
    EXPECT_FALSE(boxes.askNoYesToAll(QStringLiteral("Replace every file?")));

    // Escape closes the box without choosing a button and must count as a refusal, the same as No.
    whenBoxShows([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_FALSE(boxes.askNoYesToAll(QStringLiteral("Replace every file?")));
}

TEST(QtMessageBoxes, YesNoIsAWarningDefaultingToYes) {
    QtMessageBoxes boxes;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QString text;
    whenBoxShows([&](QMessageBox& box) {
        icon = box.icon();
        text = box.text();
        // standardButton maps the default push button back to its enum, so the check does not
        // depend on the button's translated text.
        defaultButton = box.standardButton(box.defaultButton());
        box.button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(boxes.askYesNo(QStringLiteral("Delete the client?")));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(text, QStringLiteral("Delete the client?"));
    EXPECT_EQ(defaultButton, QMessageBox::Yes);

    whenBoxShows([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
    EXPECT_FALSE(boxes.askYesNo(QStringLiteral("Delete the client?")));
}

// Return triggers the default button, so with DefaultButton::No it answers false. The follow-up
// click on Yes shows the default only picks what Enter does and does not fix the answer.
TEST(QtMessageBoxes, YesNoDefaultingToNoAnswersNoOnEnter) {
    QtMessageBoxes boxes;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    whenBoxShows([&](QMessageBox& box) {
        defaultButton = box.standardButton(box.defaultButton());
        QTest::keyClick(&box, Qt::Key_Return);
    });
    EXPECT_FALSE(
        boxes.askYesNo(QStringLiteral("Discard the changes?"), MessageBoxes::DefaultButton::No));
    EXPECT_EQ(defaultButton, QMessageBox::No);

    whenBoxShows([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
    EXPECT_TRUE(
        boxes.askYesNo(QStringLiteral("Discard the changes?"), MessageBoxes::DefaultButton::No));
}

// Error maps to Qt's Critical icon and Plain to no icon. The icon starts as Question, which no
// kind maps to, so a box that never showed fails the check.
TEST(QtMessageBoxes, ShowHasTheKindsIconAndOneOkButton) {
    QtMessageBoxes boxes;
    const std::pair<MessageKind, QMessageBox::Icon> kinds[] = {
        {MessageKind::Information, QMessageBox::Information},
        {MessageKind::Warning, QMessageBox::Warning},
        {MessageKind::Error, QMessageBox::Critical},
        {MessageKind::Plain, QMessageBox::NoIcon},
    };
    for (const auto& [kind, expectedIcon] : kinds) {
        QMessageBox::Icon icon = QMessageBox::Question;
        QString title;
        QList<QMessageBox::StandardButton> buttons;
        whenBoxShows([&](QMessageBox& box) {
            icon = box.icon();
            title = box.windowTitle();
            for (QAbstractButton* button : box.buttons())
                buttons << box.standardButton(button);
            box.button(QMessageBox::Ok)->click();
        });
        boxes.show(kind, QStringLiteral("The backup is done."));
        EXPECT_EQ(icon, expectedIcon);
        EXPECT_EQ(title, QStringLiteral("Pellucor PRO 2005"));
        EXPECT_EQ(buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    }
}

// Each call gets input it cannot act on: a missing file in a fresh temporary folder, an empty
// path, an empty URL and an empty program name. Every one must return false rather than report
// success.
TEST(QtShell, RefusesWhatItCannotHandOn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtShell shell;
    EXPECT_FALSE(shell.openFile(dir.filePath(QStringLiteral("no such report.pdf"))));
    EXPECT_FALSE(shell.openFile(QString()));
    EXPECT_FALSE(shell.openUrl(QUrl()));
    EXPECT_FALSE(shell.startProgram(QString(), {QStringLiteral("--help")}));
}

} // namespace
} // namespace px
