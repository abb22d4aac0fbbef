/*
 * Checks the reminders window against contacts that the fixture writes into a test database. Each
 * test adds rows, opens the data module, builds the grid for the fake clock's date and shows the
 * window without a modal loop. Helpers turn a grid cell, with the header counted as row 0, into
 * the widget and point the mouse would reach there, so hovering and clicking go through real event
 * delivery. Fakes record opened URLs and message boxes instead of acting on them. The last tests
 * run the company command inside a modal loop and build from the all-company data module directly.
 */
#include "reminders/RemindersWindow.h"

#include "GridProbe.h"
#include "ModalWindows.h"
#include "RemindersFixture.h"
#include "alerts/BeaconetData.h"
#include "data/DataSet.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace px {
namespace {

using Box = FakeMessageBoxes::Shown;
using BoxKind = FakeMessageBoxes::Kind;

// The window over a data module opened on the rows the test wrote, shown without a modal
// loop; the grid is hovered and clicked as the user would.
class RemindersWindowTest : public RemindersFixture {
protected:
    // Each test starts with a fresh window. Tests that need another moment or a clean second build
    // replace it.
    std::unique_ptr<RemindersWindow> window = std::make_unique<RemindersWindow>();
    // Reminder flags are stored as text, so a flag counts as on only when its column holds this
    // string.
    const QVariant on = QStringLiteral("TRUE");

    // Builds from the current module's contacts for the fake clock's date. It then shows the
    // window and flushes events, so the layout and header geometry are final before any cell
    // position is read. It returns the reminder count that build reports.
    int buildAndShow() {
        const int count = window->build(contacts(), fakes.clockFake->now().date());
        window->show();
        QApplication::processEvents();
        return count;
    }

    // The grid as shown: the header row, then every data row.
    QList<QStringList> grid() { return shownGrid(*window->grid); }

    // The centre of a grid cell in the grid's coordinates, the header as row 0.
    QPoint cellCentre(int column, int row) { return gridCellCentre(*window->grid, column, row); }
    // The widget the window system gives the mouse over a cell, and the point there.
    std::pair<QWidget*, QPoint> target(int column, int row) {
        // The header is a separate widget from the cells. Row 0 therefore goes to the horizontal
        // header, and data rows go to the viewport, which receives the mouse events for cells.
        QTableView* view = window->grid;
        QWidget* widget =
            row == 0 ? static_cast<QWidget*>(view->horizontalHeader()) : view->viewport();
        // cellCentre is in the table view's coordinates, so it is mapped into the chosen widget,
        // whose events expect its own coordinates.
        return {widget, widget->mapFrom(view, cellCentre(column, row))};
    }
    // Moves the mouse over a cell with no button pressed, as a user does before clicking.
    void hover(int column, int row) {
        auto [widget, at] = target(column, row);
        QTest::mouseMove(widget, at);
        // QTest's move does not reach a widget without a pressed button everywhere:
        // deliver the event as the window system does, too.
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent delivers synchronously, so the cursor and tooltip have been updated by the
        // time the caller checks them.
        QApplication::sendEvent(widget, &move);
    }
    // Defaults to the left button. Tests pass other buttons to show that email cells respond to
    // any button and that other cells ignore all of them.
    void click(int column, int row, Qt::MouseButton button = Qt::LeftButton) {
        auto [widget, at] = target(column, row);
        QTest::mouseClick(widget, button, Qt::NoModifier, at);
    }
    // The cursor is read from the viewport because the grid's cells are drawn there.
    Qt::CursorShape gridCursor() { return window->grid->viewport()->cursor().shape(); }
    // Gathers every target the fake shell was asked to open, in call order, and fails the test if
    // any call opened something other than a URL.
    QStringList openedUrls() {
        QStringList urls;
        for (const auto& call : fakes.shell->opened) {
            EXPECT_EQ(call.what, FakeShell::What::Url);
            urls << call.target;
        }
        return urls;
    }

    // Produces three reminders for the clock's date. The first contact has both a birthday and an
    // anniversary flagged on that day, plus a type, a mobile and an email. The second contact has
    // only a flagged birthday and no contact details.
    void addThreeReminders() {
        addContact("Ann Lee", {{"Birthday", day(1980, 3, 14)},
                               {"Breminder", on},
                               {"Anniversary", day(2005, 3, 14)},
                               {"Areminder", on},
                               {"PersonType", "Customer"},
                               {"Mobile", "555-1"},
                               {"Email1", "ann@acme.com"}});
        addContact("Bob Ray", {{"Birthday", day(1971, 3, 14)}, {"Breminder", on}});
    }
};

// With no reminder rows, the grid still shows its header and one data row of six empty cells.
TEST_F(RemindersWindowTest, ShowsTheCaptionTheGridAndOk) {
    open();
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->objectName(), "RemindersForm");
    EXPECT_EQ(window->windowTitle(), "Reminders");
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->label->objectName(), "Label1");
    EXPECT_TRUE(window->label->font().bold());
    EXPECT_EQ(window->grid->objectName(), "StringGrid1");
    EXPECT_EQ(window->okButton->objectName(), "BitBtn1");
    EXPECT_EQ(window->okButton->text(), "OK");
    EXPECT_TRUE(window->okButton->isDefault());
    EXPECT_EQ(window->grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QList<int> widths;
    for (int column = 0; column < 6; ++column)
        widths << window->grid->columnWidth(column);
    EXPECT_EQ(widths, QList<int>({25, 125, 55, 65, 80, 150}));
    EXPECT_EQ(window->grid->rowHeight(0), 16);
    // Centred on the screen.
    EXPECT_EQ(window->pos(), QPoint((fakes.screenFake->pixelWidth - window->width()) / 2,
                                    (fakes.screenFake->pixelHeight - window->height()) / 2));
    // Six empty strings, one for each column, stand for the blank data row.
    const QStringList empty(6, QString());
    EXPECT_EQ(grid(),
              (QList<QStringList>{{"No.", "Name", "Type", "Event", "Mobile", "Email"}, empty}));
}

// The extra contact's birthday is on the next day, so it is left out and the count stays at 3.
// Rows are numbered from 1 in reading order, and a contact with two events today gets one row for
// each event.
TEST_F(RemindersWindowTest, ListsTodaysRemindersNumberedInOrder) {
    addThreeReminders();
    addContact("Cid Moe", {{"Birthday", day(1980, 3, 15)}, {"Breminder", on}});
    open();
    EXPECT_EQ(buildAndShow(), 3);
    EXPECT_EQ(window->reminderCount(), 3);
    EXPECT_EQ(grid(), (QList<QStringList>{
                          {"No.", "Name", "Type", "Event", "Mobile", "Email"},
                          {"1", "Ann Lee", "Customer", "Birthday", "555-1", "ann@acme.com"},
                          {"2", "Ann Lee", "Customer", "Anniversary", "555-1", "ann@acme.com"},
                          {"3", "Bob Ray", "", "Birthday", "", ""},
                      }));
}

// A second build after the data changes must replace the earlier rows rather than add to them. It
// must also restore a column width that was changed between the two builds.
TEST_F(RemindersWindowTest, ASecondBuildLeavesNothingOfTheFirst) {
    addContact("Ann Lee", {{"Birthday", day(1980, 3, 14)},
                           {"Breminder", on},
                           {"Mobile", "555-1"},
                           {"Email1", "ann@acme.com"}});
    addContact("Bob Ray", {{"Birthday", day(1980, 3, 14)}, {"Breminder", on}});
    open();
    ASSERT_EQ(buildAndShow(), 2);
    // A hand-made width change that the second build is expected to undo.
    window->grid->setColumnWidth(1, 300);
    window->hide();
    // Ann's birthday is turned off; Bob stays, without mobile and address.
    db.exec("UPDATE People SET Breminder = 'FALSE' WHERE Name = 'Ann Lee'");
    // A new data module is opened so the updated flag is read again from the database.
    data = std::make_unique<MainDataModule>();
    open();
    EXPECT_EQ(buildAndShow(), 1);
    EXPECT_EQ(grid(), (QList<QStringList>{{"No.", "Name", "Type", "Event", "Mobile", "Email"},
                                          {"1", "Bob Ray", "", "Birthday", "", ""}}));
    // Column 1 is back at the fixed width checked in the first test.
    EXPECT_EQ(window->grid->columnWidth(1), 125);
}

// The label is recomputed on every show, so hiding and showing after the clock moves must change
// it. The Date moment prints the short date and the TimeOfDay moment the long time.
TEST_F(RemindersWindowTest, LabelGivesTheDateOrTheTimeOfEachShow) {
    struct Case {
        RemindersWindow::Moment moment;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {RemindersWindow::Moment::Date, "Reminders for 3/14/2026", "Reminders for 3/15/2026"},
        {RemindersWindow::Moment::TimeOfDay, "Reminders for 9:00:00 AM",
         "Reminders for 10:30:05 AM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // The clock is reset for each case, so both moments start from the same time.
        fakes.clockFake->current = QDateTime(QDate(2026, 3, 14), QTime(9, 0));
        // A new window for each case, so the moment set in one case cannot carry into the next.
        window = std::make_unique<RemindersWindow>();
        window->setMoment(c.moment);
        window->show();
        QApplication::processEvents();
        EXPECT_EQ(window->label->text(), c.first);
        window->hide();
        fakes.clockFake->current = QDateTime(QDate(2026, 3, 15), QTime(10, 30, 5));
        window->show();
        QApplication::processEvents();
        EXPECT_EQ(window->label->text(), c.second);
    }
}

// Only data cells in column 5 get the pointing hand and the "Send email" hint. The email header
// (5,0) and cells in other columns get the arrow and an empty tooltip. Row 3 has no address but
// still counts as an email cell.
TEST_F(RemindersWindowTest, EmailCellsAloneShowTheHandAndTheHint) {
    addThreeReminders();
    open();
    buildAndShow();
    struct Case {
        int column, row;
        bool email;
    };
    const Case cases[] = {{5, 0, false}, {5, 1, true},  {4, 1, false},
                          {5, 3, true},  {1, 0, false}, {0, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " row " << c.row);
        // From a cell with the hint on, so that switching it off shows.
        hover(5, 2);
        ASSERT_EQ(window->grid->toolTip(), "Send email");
        hover(c.column, c.row);
        // cellAt is checked as well, so a wrong cursor can be told apart from a wrong hit test.
        EXPECT_EQ(window->cellAt(cellCentre(c.column, c.row)), std::pair(c.column, c.row));
        EXPECT_EQ(gridCursor(), c.email ? Qt::PointingHandCursor : Qt::ArrowCursor);
        EXPECT_EQ(window->grid->toolTip(), c.email ? "Send email" : "");
    }
}

// Clicks on the header, on other columns, or with the right button on the mobile cell open
// nothing. In email data cells, left, right and middle buttons each open a mailto URL whose
// subject follows the row's event. The empty address in row 3 gives a mailto with no recipient.
TEST_F(RemindersWindowTest, AClickOnAnEmailCellOpensTheGreetingMail) {
    addThreeReminders();
    open();
    buildAndShow();
    click(5, 0);
    click(1, 1);
    click(3, 2);
    click(4, 1, Qt::RightButton);
    // None of the four clicks above reached an email data cell.
    EXPECT_TRUE(openedUrls().isEmpty());

    click(5, 1);
    click(5, 2, Qt::RightButton);
    click(5, 3, Qt::MiddleButton);
    EXPECT_EQ(openedUrls(), QStringList({"mailto:ann@acme.com?subject=Happy Birthday",
                                         "mailto:ann@acme.com?subject=Happy Anniversary",
                                         "mailto:?subject=Happy Birthday"}));
}

// With the fake shell set to fail, the open is still attempted once and no message box is shown.
TEST_F(RemindersWindowTest, AFailedMailIsNotReported) {
    addThreeReminders();
    open();
    buildAndShow();
    fakes.shell->fail = true;
    click(5, 1);
    EXPECT_EQ(openedUrls().size(), 1);
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

// An address full of URL syntax must stay inside the mailto path, percent-encoded. It must not add
// a query, a fragment, a second recipient or another header.
TEST_F(RemindersWindowTest, AnAddressStaysOneRecipientOfTheGreeting) {
    addContact("Odd", {{"Birthday", day(1980, 3, 14)},
                       {"Breminder", on},
                       {"Email1", "a?subject=x&cc=e@v.il#b c%d,f@g.h"}});
    open();
    buildAndShow();
    click(5, 1);
    ASSERT_EQ(openedUrls().size(), 1);
    const QUrl url(openedUrls().front());
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_FALSE(url.hasFragment());
    // The only query is the subject the window adds, with its space encoded as %20.
    EXPECT_EQ(url.query(QUrl::FullyEncoded), "subject=Happy%20Birthday");
    // Decoding the path gives back the stored address unchanged.
    EXPECT_EQ(QUrl::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()),
              "a?subject=x&cc=e@v.il#b c%d,f@g.h");
}

// OK hides the window and leaves the dialog's result as Accepted.
TEST_F(RemindersWindowTest, OkClosesTheWindow) {
    addThreeReminders();
    open();
    buildAndShow();
    QTest::mouseClick(window->okButton, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

// Pellucor's command over the current company's contacts.
TEST_F(RemindersWindowTest, PellucorsCommandShowsTheWindowOnlyWhenSomethingIsDue) {
    // Each case gives the contact's fields, whether the window itself should go modal, and the
    // boxes expected.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, QVariant>> contact; // none: no contact
        bool shown;
        std::vector<Box> boxes;
    };
    const QVariant off = QStringLiteral("FALSE");
    // No contact at all gives neither a box nor the window. A contact with nothing due gives an
    // information box instead of the window. One due reminder opens the window with no box.
    const Case cases[] = {
        {"no contact", {}, false, {}},
        {"none due",
         {{"Birthday", day(1980, 3, 14)}, {"Breminder", off}},
         false,
         {{BoxKind::Information, "No reminders for today."}}},
        {"one due", {{"Birthday", day(1980, 3, 14)}, {"Breminder", on}}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty People table. The other company's contact is then added
        // back every time.
        db.exec("DELETE FROM People");
        if (!c.contact.empty()) {
            addContact("Ann Lee");
            // Each field is set with an UPDATE on the single row. The column name comes from the
            // case and the value is bound.
            for (const auto& [field, value] : c.contact)
                db.exec(QStringLiteral("UPDATE People SET %1 = ?").arg(QLatin1String(field)),
                        {value});
        }
        // A contact due today in another company is not Pellucor's to list.
        addContactOfAnotherCompany("Eve", {{"Birthday", day(1980, 3, 14)}, {"Breminder", on}});
        // A new module is opened so it reads this case's rows.
        data = std::make_unique<MainDataModule>();
        open();
        // Boxes from earlier cases or from opening are cleared, so only the command's boxes are
        // compared.
        fakes.boxes->shown.clear();
        window = std::make_unique<RemindersWindow>();
        QString label;
        // The second callback runs inside the modal loop. It reads the label before clicking OK.
        // The returned widget is compared with the window to tell whether the window itself went
        // modal.
        QWidget* modal = duringModal([&] { window->openForCompany(contacts()); },
                                     [&](QWidget* shown) {
                                         label = window->label->text();
                                         QTest::mouseClick(window->okButton, Qt::LeftButton);
                                         (void)shown;
                                     });
        EXPECT_EQ(modal == window.get(), c.shown);
        EXPECT_EQ(fakes.boxes->shown, c.boxes);
        // When the window does not open, the callback never runs and the label stays empty.
        EXPECT_EQ(label, c.shown ? "Reminders for 3/14/2026" : "");
        if (c.shown) {
            EXPECT_EQ(window->reminderCount(), 1);
        }
        EXPECT_FALSE(window->isVisible());
    }
}

// Before the command the cursor is on the third contact. Afterwards it is on the first, not back
// where it was.
TEST_F(RemindersWindowTest, PellucorsCommandLeavesTheFirstContactCurrent) {
    for (const char* name : {"Ann", "Bob", "Cid"})
        addContact(name, {{"Birthday", day(1980, 3, 14)}, {"Breminder", on}});
    open();
    contacts().moveTo(2);
    duringModal([&] { window->openForCompany(contacts()); });
    EXPECT_EQ(window->reminderCount(), 3);
    EXPECT_EQ(contacts().currentIndex(), 0);
}

// Beaconet's window lists every company's contacts and gives the time of its show.
TEST_F(RemindersWindowTest, BeaconetsWindowListsEveryContact) {
    // The all-company detail also includes the other company's contact, so its anniversary becomes
    // the fourth reminder and fills row 4.
    addThreeReminders();
    addContactOfAnotherCompany("Eve", {{"Anniversary", day(2010, 3, 14)}, {"Areminder", on}});
    BeaconetData beaconet;
    beaconet.open(db.connectionString());
    window->setMoment(RemindersWindow::Moment::TimeOfDay);
    // Here build receives the date directly rather than reading it from the clock.
    EXPECT_EQ(window->build(*beaconet.PeopleCompanyDet, QDate(2026, 3, 14)), 4);
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->label->text(), "Reminders for 9:00:00 AM");
    EXPECT_EQ(window->cellText(1, 4), "Eve");
    EXPECT_EQ(window->cellText(3, 4), "Anniversary");
}

} // namespace
} // namespace px
