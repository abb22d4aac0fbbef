/*
 * Drives TrayIcon against the fake tray from ScopedFakePlatform, reading what the icon asked of
 * the desktop through record 0 and faking clicks with activate. Visibility is remembered while no
 * tray exists and applied once one appears. The hint is cut to 63 UTF-16 units without splitting a
 * character, and a null image falls back to the application's window icon. A popup menu reaches
 * the desktop only while its auto popup is on. A handler that throws shows one error box and ends
 * that click.
 */
#include "alerts/TrayIcon.h"

#include "platform/doubles/FakePlatform.h"

#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

namespace px {
namespace {

using Kind = FakeMessageBoxes::Kind;

// An icon image that tells itself apart from any other by its colour.
QIcon colouredIcon(Qt::GlobalColor colour) {
    // Filling the whole pixmap lets any sampled pixel give the colour back.
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

QRgb colourOf(const QIcon& icon) {
    // Samples the centre of a 16 by 16 rendering, the size colouredIcon draws.
    return icon.pixmap(16, 16).toImage().pixel(8, 8);
}

class TrayIconTest : public testing::Test {
protected:
    // Each test builds a single TrayIcon, so its desktop record is the first one.
    const FakeTrays::Record& desktop() const { return fakes.traysFake->record(0); }
    void click(TrayActivation activation) { fakes.traysFake->activate(0, activation); }

    // Has to exist before any TrayIcon is built, because the icon's record is expected to show up
    // in traysFake.
    ScopedFakePlatform fakes;
    // Handlers append here, so a test checks both which handlers ran and in what order.
    QStringList events;
};

TEST_F(TrayIconTest, StartsHiddenWithoutMenuIconOrHint) {
    TrayIcon icon;
    EXPECT_FALSE(icon.isVisible());
    EXPECT_EQ(icon.popupMenu(), nullptr);
    EXPECT_TRUE(icon.icon().isNull());
    EXPECT_EQ(icon.hint(), QString());
    // Building the icon already registers it with the desktop, though nothing is shown and no call
    // is made.
    ASSERT_EQ(fakes.traysFake->count(), 1u);
    EXPECT_FALSE(desktop().shown);
    EXPECT_TRUE(desktop().calls.isEmpty());
}

TEST_F(TrayIconTest, VisibleTwiceAddsTheIconOnceAndFalseRemovesIt) {
    TrayIcon icon;
    icon.setVisible(true);
    icon.setVisible(true);
    EXPECT_TRUE(desktop().shown);
    EXPECT_EQ(desktop().calls, QStringList({"show"}));

    icon.setVisible(false);
    EXPECT_FALSE(icon.isVisible());
    EXPECT_FALSE(desktop().shown);
    EXPECT_EQ(desktop().calls, QStringList({"show", "hide"}));
}

TEST_F(TrayIconTest, DestroyingAVisibleIconRemovesIt) {
    {
        QObject owner;
        // Owned through its QObject parent, so leaving the scope deletes it.
        auto* icon = new TrayIcon(&owner);
        icon->setVisible(true);
        ASSERT_TRUE(desktop().shown);
    }
    // Destroying a shown icon hides it first and then destroys the desktop record.
    EXPECT_TRUE(desktop().destroyed);
    EXPECT_FALSE(desktop().shown);
    EXPECT_EQ(desktop().calls, QStringList({"show", "hide"}));
}

TEST_F(TrayIconTest, WithoutATrayVisibleIsKeptAndTheIconAppearsWithTheTray) {
    fakes.traysFake->setAvailable(false);
    TrayIcon icon;
    icon.setHint("Reminders");
    icon.setVisible(true);
    // Without a tray, isVisible reports the wish while nothing reaches the desktop.
    EXPECT_TRUE(icon.isVisible());
    EXPECT_FALSE(desktop().shown);
    EXPECT_TRUE(desktop().calls.isEmpty());

    // When the tray appears, the remembered visibility leads to one show that carries the hint set
    // earlier.
    fakes.traysFake->setAvailable(true);
    EXPECT_TRUE(desktop().shown);
    EXPECT_EQ(desktop().calls, QStringList({"show"}));
    EXPECT_EQ(desktop().toolTip, "Reminders");
}

TEST_F(TrayIconTest, AHiddenIconStaysHiddenWhenATrayAppears) {
    fakes.traysFake->setAvailable(false);
    TrayIcon icon;
    icon.setVisible(true);
    // Hiding before the tray appears cancels the remembered show, so its arrival sends nothing.
    icon.setVisible(false);
    fakes.traysFake->setAvailable(true);
    EXPECT_FALSE(icon.isVisible());
    EXPECT_FALSE(desktop().shown);
    EXPECT_TRUE(desktop().calls.isEmpty());
}

TEST_F(TrayIconTest, AHintOfSeventyCharactersIsCutToItsFirstSixtyThree) {
    TrayIcon icon;
    const QString seventy = "Pellucor PRO 2005 reminds you of three birthdays and two meetings";
    // Pads with '!' to exactly 70 units, whatever the sentence's length.
    const QString given = seventy + QString(70 - seventy.size(), QLatin1Char('!'));
    ASSERT_EQ(given.size(), 70);
    icon.setHint(given);
    EXPECT_EQ(icon.hint(), "Pellucor PRO 2005 reminds you of three birthdays and two meetin");
    EXPECT_EQ(icon.hint().size(), 63);
    EXPECT_EQ(desktop().toolTip, icon.hint());
}

TEST_F(TrayIconTest, AHintIsNeverCutInsideACharacter) {
    TrayIcon icon;
    const QString smile = QString::fromUtf8("\xF0\x9F\x99\x82"); // two UTF-16 code units
    // 62 plain units plus a two-unit character make 64; cutting at 63 would split that character,
    // so the character is dropped whole and 62 remain.
    icon.setHint(QString(62, QLatin1Char('a')) + smile);
    EXPECT_EQ(icon.hint(), QString(62, QLatin1Char('a')));
}

TEST_F(TrayIconTest, AnIconWithoutAnImageShowsTheApplicationsIcon) {
    const QIcon before = QApplication::windowIcon();
    // The window icon is application-wide, so it is saved and restored around this test.
    QApplication::setWindowIcon(colouredIcon(Qt::red));
    {
        TrayIcon icon;
        icon.setVisible(true);
        EXPECT_EQ(colourOf(desktop().icon), QColor(Qt::red).rgb());

        icon.setIcon(colouredIcon(Qt::blue));
        EXPECT_EQ(colourOf(desktop().icon), QColor(Qt::blue).rgb());

        // A null icon sends the desktop back to the application's window icon rather than to
        // nothing.
        icon.setIcon(QIcon());
        EXPECT_EQ(colourOf(desktop().icon), QColor(Qt::red).rgb());
    }
    QApplication::setWindowIcon(before);
}

TEST_F(TrayIconTest, ALeftClickRaisesClickThenMouseUp) {
    TrayIcon icon;
    icon.onClick = [&] { events << "click"; };
    icon.onMouseUp = [&](Qt::MouseButton button, Qt::KeyboardModifiers, bool dbl) {
        events << QStringLiteral("up %1%2").arg(int(button)).arg(dbl ? " double" : "");
    };
    // Set only to show that a left click raises no MouseDown.
    icon.onMouseDown = [&](Qt::MouseButton, Qt::KeyboardModifiers, bool) { events << "down"; };
    icon.setVisible(true);
    click(TrayActivation::Trigger);
    // Button 1 is Qt::LeftButton, and the double flag is off.
    EXPECT_EQ(events, QStringList({"click", "up 1"}));
}

TEST_F(TrayIconTest, ADoubleClickRaisesDblClickThenADoubleMouseDown) {
    TrayIcon icon;
    icon.onDblClick = [&] { events << "dblclick"; };
    // Set to show that a double click does not also raise a single click.
    icon.onClick = [&] { events << "click"; };
    icon.onMouseDown = [&](Qt::MouseButton button, Qt::KeyboardModifiers, bool dbl) {
        events << QStringLiteral("down %1%2").arg(int(button)).arg(dbl ? " double" : "");
    };
    icon.setVisible(true);
    click(TrayActivation::DoubleClick);
    EXPECT_EQ(events, QStringList({"dblclick", "down 1 double"}));
}

TEST_F(TrayIconTest, ARightClickWithAnAutoPopupMenuLetsTheDesktopShowIt) {
    QMenu menu;
    menu.addAction("Open");
    TrayIcon icon;
    icon.onMouseDown = [&](Qt::MouseButton button, Qt::KeyboardModifiers, bool) {
        events << QStringLiteral("down %1").arg(int(button));
    };
    icon.setPopupMenu(&menu);
    icon.setVisible(true);
    // With auto popup on, the menu becomes the desktop's context menu and the desktop pops it up
    // itself.
    EXPECT_EQ(desktop().contextMenu, &menu);

    click(TrayActivation::Context);
    // 2 is Qt::RightButton; the icon raises only MouseDown for a right click.
    EXPECT_EQ(events, QStringList({"down 2"}));
    EXPECT_EQ(fakes.traysFake->menuPopups(), 1);
}

TEST_F(TrayIconTest, ARightClickWithAMenuWhoseAutoPopupIsOffRaisesOnlyMouseDown) {
    QMenu menu;
    // With auto popup off, the icon keeps the menu but does not hand it to the desktop, so nothing
    // pops up.
    setMenuAutoPopup(menu, false);
    TrayIcon icon;
    icon.onMouseDown = [&](Qt::MouseButton button, Qt::KeyboardModifiers, bool) {
        events << QStringLiteral("down %1").arg(int(button));
    };
    icon.onMouseUp = [&](Qt::MouseButton, Qt::KeyboardModifiers, bool) { events << "up"; };
    icon.onClick = [&] { events << "click"; };
    icon.setPopupMenu(&menu);
    icon.setVisible(true);

    click(TrayActivation::Context);
    EXPECT_EQ(events, QStringList({"down 2"}));
    EXPECT_EQ(icon.popupMenu(), &menu);
    EXPECT_EQ(desktop().contextMenu, nullptr);
    EXPECT_EQ(fakes.traysFake->menuPopups(), 0);
}

TEST_F(TrayIconTest, TurningAutoPopupOnLaterGivesTheMenuToTheDesktop) {
    QMenu menu;
    setMenuAutoPopup(menu, false);
    TrayIcon icon;
    icon.setPopupMenu(&menu);
    icon.setVisible(true);
    // The icon follows changes to the menu's auto popup setting made after setPopupMenu.
    setMenuAutoPopup(menu, true);
    EXPECT_EQ(desktop().contextMenu, &menu);
    click(TrayActivation::Context);
    EXPECT_EQ(fakes.traysFake->menuPopups(), 1);
}

TEST_F(TrayIconTest, AMiddleClickRaisesAMiddleMouseDown) {
    TrayIcon icon;
    icon.onMouseDown = [&](Qt::MouseButton button, Qt::KeyboardModifiers, bool dbl) {
        events << QStringLiteral("down %1%2").arg(int(button)).arg(dbl ? " double" : "");
    };
    icon.setVisible(true);
    click(TrayActivation::MiddleClick);
    EXPECT_EQ(events, QStringList({"down 4"}));
}

TEST_F(TrayIconTest, DestroyingThePopupMenuLeavesTheIconWithoutAMenu) {
    TrayIcon icon;
    auto* menu = new QMenu;
    icon.setPopupMenu(menu);
    icon.setVisible(true);
    ASSERT_EQ(desktop().contextMenu, menu);

    // Deleting the menu clears both the icon's pointer and the desktop's; a later right click
    // still raises MouseDown but pops nothing up.
    delete menu;
    EXPECT_EQ(icon.popupMenu(), nullptr);
    EXPECT_EQ(desktop().contextMenu, nullptr);
    icon.onMouseDown = [&](Qt::MouseButton, Qt::KeyboardModifiers, bool) { events << "down"; };
    click(TrayActivation::Context);
    EXPECT_EQ(events, QStringList({"down"}));
    EXPECT_EQ(fakes.traysFake->menuPopups(), 0);
}

TEST_F(TrayIconTest, AMenuReplacedBeforeItIsDestroyedIsNoLongerWatched) {
    QMenu kept;
    TrayIcon icon;
    {
        QMenu replaced;
        icon.setPopupMenu(&replaced);
        // Destroying the replaced menu must leave the kept one in place, so the icon stops
        // watching a menu once it is replaced.
        icon.setPopupMenu(&kept);
    }
    EXPECT_EQ(icon.popupMenu(), &kept);
    EXPECT_EQ(desktop().contextMenu, &kept);
}

TEST_F(TrayIconTest, AThrowingHandlerGivesAnErrorBoxAndEndsThatClick) {
    TrayIcon icon;
    icon.onClick = [] { throw std::runtime_error("The reminders could not be read."); };
    icon.onMouseUp = [&](Qt::MouseButton, Qt::KeyboardModifiers, bool) { events << "up"; };
    icon.setVisible(true);
    // The throw ends the click before onMouseUp, and its message becomes the text of the single
    // error box.
    click(TrayActivation::Trigger);
    EXPECT_EQ(fakes.boxes->shown, (std::vector<FakeMessageBoxes::Shown>{
                                      {Kind::Error, "The reminders could not be read."}}));
    EXPECT_TRUE(events.isEmpty());

    icon.onClick = [&] { events << "click"; };
    // The failure does not stick: with a working handler the next click runs both steps, and no
    // further box appears.
    click(TrayActivation::Trigger);
    EXPECT_EQ(events, QStringList({"click", "up"}));
    EXPECT_EQ(fakes.boxes->shown.size(), 1u);
}

TEST_F(TrayIconTest, BeaconetsIconIsHiddenWithItsHintAndNothingElse) {
    QObject mainWindow;
    // The factory parents the icon to the given object under the name SysTray1 and leaves it
    // hidden, with no menu or handlers, yet its hint already reaches the desktop.
    TrayIcon* icon = makeBeaconetTrayIcon(&mainWindow);
    EXPECT_EQ(mainWindow.findChild<TrayIcon*>("SysTray1"), icon);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(icon->hint(), "Pellucor PRO 2005 (beaconet)");
    EXPECT_EQ(icon->popupMenu(), nullptr);
    EXPECT_FALSE(icon->onClick || icon->onDblClick || icon->onMouseDown || icon->onMouseMove ||
                 icon->onMouseUp);
    EXPECT_FALSE(desktop().shown);
    EXPECT_EQ(desktop().toolTip, "Pellucor PRO 2005 (beaconet)");
}

} // namespace
} // namespace px
