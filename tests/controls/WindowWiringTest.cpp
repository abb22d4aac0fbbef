/*
 * Tests two window helpers: the title-bar flags that makeFixedDialog sets, and how connectAction
 * ties a widget's signal to an action. The connectAction cases run under ScopedFakePlatform, whose
 * fakes.boxes->shown records each message box the action raises. The cases check that every click
 * runs the action, that a thrown exception's text becomes one Error box while Abort shows nothing,
 * and that the connection ends when the receiver is destroyed.
 */
#include "controls/FixedDialog.h"
#include "controls/UserAction.h"
#include "data/DataError.h"
#include "platform/doubles/FakePlatform.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace px {
namespace {

// The same flags whether or not the window menu was asked for before: Qt adds it to any
// customised title bar that has a close box.
TEST(FixedDialog, TitleWindowMenuAndCloseBoxOnly) {
    // Each pass builds a reference dialog by hand, once without and once with the window-menu
    // hint, and both must equal what makeFixedDialog produces.
    for (bool withMenu : {false, true}) {
        QDialog before;
        before.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              (withMenu ? Qt::WindowSystemMenuHint : Qt::Widget) |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        QDialog dialog;
        makeFixedDialog(&dialog);
        EXPECT_EQ(dialog.windowFlags(), before.windowFlags()) << withMenu;
    }
    QDialog dialog;
    makeFixedDialog(&dialog);
    const Qt::WindowFlags flags = dialog.windowFlags();
    // WindowType_Mask keeps only the window-type bits, so the type must be exactly Dialog and not
    // another kind of window.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::MSWindowsFixedSizeDialogHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST(ConnectAction, AClickRunsTheActionEachTime) {
    ScopedFakePlatform fakes;
    QWidget window;
    auto* button = new QPushButton("Go", &window);
    int runs = 0;
    connectAction(button, &QPushButton::clicked, &window, [&] { ++runs; });
    window.show();
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    // An action that returns normally must raise no message box.
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST(ConnectAction, AFailureIsShownAndAnAbortIsNot) {
    ScopedFakePlatform fakes;
    QWidget window;
    auto* fails = new QPushButton("Fails", &window);
    auto* stops = new QCheckBox("Stops", &window);
    connectAction(fails, &QPushButton::clicked, &window,
                  [] { throw std::runtime_error("The disk is full."); });
    connectAction(stops, &QCheckBox::clicked, &window, [] { throw Abort(); });
    window.show();
    // The Abort is clicked first, so the empty list here proves that an Abort shows nothing before
    // the failing button adds its box.
    QTest::mouseClick(stops, Qt::LeftButton);
    EXPECT_TRUE(fakes.boxes->shown.empty());
    QTest::mouseClick(fails, Qt::LeftButton);
    // The exception's text arrives unchanged, as exactly one Error box.
    const std::vector<FakeMessageBoxes::Shown> expected{
        {FakeMessageBoxes::Kind::Error, "The disk is full."}};
    EXPECT_EQ(fakes.boxes->shown, expected);
}

TEST(ConnectAction, EndsWithTheReceiver) {
    ScopedFakePlatform fakes;
    QPushButton button("Go");
    int runs = 0;
    {
        QObject receiver;
        connectAction(&button, &QPushButton::clicked, &receiver, [&] { ++runs; });
        // The receiver is alive here, so this click runs the action; once the block ends it is
        // destroyed, and the later click must leave runs at 1.
        button.click();
    }
    button.click();
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace px
