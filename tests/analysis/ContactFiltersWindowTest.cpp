/*
 * Drives the contact filters window through its own widgets, as a user would: it ticks criteria,
 * picks or types values and presses Filter. It then checks the results grid, the filtering text,
 * the report sent to the viewer and the mailto targets handed to the fake shell. Each test writes
 * its contacts first, then openWindow opens the data module and builds the window over it. reopen
 * hides and shows the window again, which clears criteria and results, so the table-driven tests
 * call it between cases. Grid mouse input is built per cell by send, so cursor, hint and click
 * handling are checked at the cell centres the grid itself reports.
 */
#include "analysis/ContactFiltersWindow.h"

#include "AnalysisFixture.h"
#include "GridProbe.h"
#include "ModalWindows.h"
#include "QtPrinters.h"
#include "data/DataSet.h"
#include "data/ValueLists.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>
#include <QWheelEvent>

namespace px {
namespace {

// Second line of filteringText whenever no criterion is used; the no-criterion case and the
// full-text check both compare against it.
const QString NoFilters =
    QStringLiteral("You did not choose any filters. All records are displayed.");
using Box = FakeMessageBoxes::Shown;
using BoxKind = FakeMessageBoxes::Kind;

// The window over a data module opened on the rows the test wrote, shown without a modal
// loop; controls are clicked and typed into as the user would.
class ContactFiltersWindowTest : public AnalysisFixture {
protected:
    // Built by openWindow in each test that needs it; the unique_ptr owns it, so it is destroyed
    // with the fixture.
    std::unique_ptr<ContactFiltersWindow> window;

    // open() runs first so the data module holds the rows the test has already written. The report
    // viewer is attached before show so a Report click reaches the fixture's viewer. processEvents
    // lets the show handling finish before any widget is inspected.
    void openWindow() {
        open();
        window = std::make_unique<ContactFiltersWindow>(*data);
        window->setReportViewer(&viewer);
        window->show();
        QApplication::processEvents();
    }
    // Hiding and showing is what the window treats as a reopen: criteria, results and filtering
    // text are cleared, and only the sender address is kept.
    void reopen() {
        window->hide();
        window->show();
        QApplication::processEvents();
    }

    // Per-field lookups through the window's own accessors; the value control is a QComboBox for
    // list criteria and a QLineEdit otherwise.
    QCheckBox* box(const char* field) { return window->checkBox(field); }
    QWidget* control(const char* field) { return window->valueControl(field); }
    // Ticks the criterion and enters its value: chosen from the list, or typed.
    void tick(const char* field, const QString& value) {
        // The box is clicked first because the value control stays hidden and disabled until its
        // criterion is ticked.
        box(field)->click();
        if (auto* list = qobject_cast<QComboBox*>(control(field))) {
            const int index = list->findText(value);
            // findText is an exact match and returns -1 when the list lacks the value. ASSERT in a
            // void helper only returns from tick; the failure is still recorded under the value's
            // name.
            ASSERT_GE(index, 0) << value.toStdString();
            list->setCurrentIndex(index);
        } else {
            // Anything that is not a list is taken to be a line edit. It is cleared so the typed
            // text replaces any leftover value.
            auto* edit = qobject_cast<QLineEdit*>(control(field));
            edit->clear();
            // Key events rather than setText, so that input handling such as upper-casing postal
            // codes runs just as it does for a user.
            QTest::keyClicks(edit, value);
        }
    }
    void filter() { window->filterButton->click(); }

    // The grid as shown: the header row, then every data row.
    QList<QStringList> grid() { return shownGrid(*window->resultsGrid); }

    // The centre of a grid cell in resultsGrid's coordinates, the header as row 0.
    QPoint cellCentre(int column, int row) {
        // The header counts as row 0, so data row n is row n here, matching cellAt and cellText.
        return gridCellCentre(*window->resultsGrid, column, row);
    }
    // Mouse events as the window system delivers them: to the header or the viewport.
    void send(QEvent::Type type, int column, int row, Qt::MouseButton button = Qt::NoButton) {
        QTableView* view = window->resultsGrid;
        // Mouse events for the header row go to the horizontal header, and all others go to the
        // viewport, because those widgets are what receive them from the window system.
        QWidget* target =
            row == 0 ? static_cast<QWidget*>(view->horizontalHeader()) : view->viewport();
        // The cell centre is in the view's coordinates and must be mapped into the target's
        // coordinates. The global position is then derived from that local point.
        const QPoint local = target->mapFrom(view, cellCentre(column, row));
        // On a release the pressed button is no longer held, so the buttons state is NoButton. For
        // a move the default NoButton gives no buttons at all.
        QMouseEvent event(type, local, target->mapToGlobal(local), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    // The cursor is read from the viewport, because that is where the window switches it over
    // email cells.
    Qt::CursorShape gridCursor() { return window->resultsGrid->viewport()->cursor().shape(); }
    // Every call the fake shell received, in the order issued. Each one is expected to be a URL
    // open rather than some other kind.
    std::vector<QString> openedUrls() {
        std::vector<QString> urls;
        for (const auto& call : fakes.shell->opened) {
            EXPECT_EQ(call.what, FakeShell::What::Url);
            urls.push_back(call.target);
        }
        return urls;
    }

    // After an unfiltered search these are grid rows 1 to 3. The first has type, mobile and email.
    // The second has an empty mobile and no email. The third has no type.
    void addThreeResults() {
        addContact(
            "Ann Lee",
            {{"PersonType", "Customer"}, {"Mobile", "555-1"}, {"TelCallback", "ann@acme.com"}});
        addContact("Bob Ray", {{"PersonType", "Customer"}, {"Mobile", ""}});
        addContact("Cid Moe", {{"Mobile", "555-3"}, {"TelCallback", "cid@moe.net"}});
    }
};

// The window opens at a fixed size with minimum equal to maximum, so it cannot be resized and has
// no minimise or maximise button. Every criterion from filterCriteria starts unticked with its
// control hidden and disabled.
TEST_F(ContactFiltersWindowTest, ShowsEveryCriterionClearedWithItsCaptionHintAndValueControl) {
    addContact("Ann Lee");
    openWindow();
    EXPECT_EQ(window->objectName(), "Filters");
    EXPECT_EQ(window->windowTitle(), "Filters");
    EXPECT_EQ(window->size(), QSize(465, 543));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->instructionLabel->text(),
              "Check the variable(s) you want to search with then enter the convenient value(s).");
    EXPECT_TRUE(window->instructionLabel->font().bold());
    EXPECT_EQ(window->resultsLabel->text(), "Filtering results");
    EXPECT_TRUE(window->resultsLabel->font().bold());
    EXPECT_EQ(window->homeAddressGroup->title(), "Home address");
    EXPECT_EQ(window->businessAddressGroup->title(), "Business address");
    EXPECT_EQ(window->bulkEmailGroup->title(), "Send bulk email to all the filtering results");
    EXPECT_EQ(window->senderEmailLabel->text(), "Your email address");
    EXPECT_EQ(window->filterButton->text(), "Filter");
    EXPECT_TRUE(window->filterButton->isDefault());
    EXPECT_EQ(window->reportButton->text(), "Report...");
    EXPECT_EQ(window->reportButton->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(window->bulkEmailButton->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(window->bulkEmailButton->toolTip(), "Send bulk email to all the filtering results");
    EXPECT_FALSE(window->bulkEmailButton->icon().isNull());

    for (const FilterCriterion& c : filterCriteria()) {
        SCOPED_TRACE(c.field);
        // Each criterion's widgets are found by object name, so a renamed widget fails here rather
        // than leaving its criterion unchecked.
        auto* checkBox = window->findChild<QCheckBox*>(c.checkBox);
        ASSERT_NE(checkBox, nullptr);
        EXPECT_EQ(checkBox->text(), c.caption);
        EXPECT_EQ(checkBox->toolTip(), c.hint);
        EXPECT_FALSE(checkBox->isChecked());
        QWidget* value = window->findChild<QWidget*>(c.valueControl);
        ASSERT_NE(value, nullptr);
        EXPECT_FALSE(value->isVisible());
        EXPECT_FALSE(value->isEnabled());
        // Criteria that have a value list get a non-editable combo holding exactly that list, with
        // nothing selected. The others get a line edit.
        if (c.values) {
            auto* list = qobject_cast<QComboBox*>(value);
            ASSERT_NE(list, nullptr);
            EXPECT_FALSE(list->isEditable());
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
            EXPECT_EQ(items, c.values());
            EXPECT_EQ(list->currentText(), "");
        } else {
            ASSERT_NE(qobject_cast<QLineEdit*>(value), nullptr);
        }
    }
    // A spot check of one list entry, found by object name instead of through the criteria table.
    EXPECT_EQ(window->findChild<QComboBox*>("ComboBoxHousehold")->itemText(2),
              "Married with dependent children");
}

// Unticking hides and disables the control and clears its value. For a combo that means index -1,
// so ticking again shows no earlier choice.
TEST_F(ContactFiltersWindowTest, TickingShowsTheValueControlAndClearingEmptiesAndHidesIt) {
    addContact("Ann Lee");
    openWindow();
    tick("Industry", "Law");
    EXPECT_TRUE(control("Industry")->isVisible());
    EXPECT_TRUE(control("Industry")->isEnabled());
    box("Industry")->click();
    EXPECT_FALSE(control("Industry")->isVisible());
    EXPECT_FALSE(control("Industry")->isEnabled());
    EXPECT_EQ(qobject_cast<QComboBox*>(control("Industry"))->currentIndex(), -1);
    // Ticked again: the value is not preset.
    box("Industry")->click();
    EXPECT_EQ(qobject_cast<QComboBox*>(control("Industry"))->currentText(), "");

    // The same holds for a line edit: the text typed before unticking is gone after ticking again.
    tick("Ethnic", "Irish");
    box("Ethnic")->click();
    box("Ethnic")->click();
    EXPECT_EQ(qobject_cast<QLineEdit*>(control("Ethnic"))->text(), "");
}

// Both postal code edits upper-case keys as they are typed. A city edit keeps what was typed, so
// "oslo" stays lower case.
TEST_F(ContactFiltersWindowTest, PostalCodesAreTypedInUpperCase) {
    addContact("Ann Lee", {{"HAPostalCode", "SW1A 1AA"}, {"BAPostalCode", "ab-12"}});
    openWindow();
    tick("HAPostalCode", "sw1a 1aa");
    tick("BAPostalCode", "ab-12");
    tick("HACity", "oslo");
    EXPECT_EQ(qobject_cast<QLineEdit*>(control("HAPostalCode"))->text(), "SW1A 1AA");
    EXPECT_EQ(qobject_cast<QLineEdit*>(control("BAPostalCode"))->text(), "AB-12");
    EXPECT_EQ(qobject_cast<QLineEdit*>(control("HACity"))->text(), "oslo");
}

// Each case gives the text before, the cursor position, the keys typed, and the expected text and
// cursor. For example, "AB" with the cursor at 1 and "ß" typed becomes "ASSB" with the cursor at
// 3. Then "x" lands at 3, giving "ASSXB" with the cursor at 4. The cursor therefore moves by the
// upper-cased length, not by the number of keys.
TEST_F(ContactFiltersWindowTest, UpperCaseKeepsTheCursorAfterWhatWasTyped) {
    // "ß" becomes "SS": the next key still lands after it.
    const struct {
        const char* before;
        int cursor;
        const char* typed;
        const char* shown;
        int cursorAfter;
    } cases[] = {
        {"", 0, "ße", "SSE", 3},
        {"", 0, "straße", "STRASSE", 7},
        {"AB", 1, "ßx", "ASSXB", 4},
        {"D-1", 0, "ß ", "SS D-1", 3},
    };
    addContact("Ann Lee", {});
    openWindow();
    box("HAPostalCode")->click();
    auto* edit = qobject_cast<QLineEdit*>(control("HAPostalCode"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Text and cursor are set before each case, so no case depends on the one before it.
        edit->setText(QString::fromUtf8(c.before));
        edit->setCursorPosition(c.cursor);
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(edit->cursorPosition(), c.cursorAfter);
    }
}

TEST_F(ContactFiltersWindowTest, TheWheelChangesAListOnlyWhenItHasTheFocus) {
    addContact("Ann Lee", {});
    openWindow();
    // The window must be active for setFocus to move keyboard focus; waiting for activation keeps
    // that from racing.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const char* field : {"Income", "Household", "Industry"}) {
        SCOPED_TRACE(field);
        box(field)->click();
        auto* list = qobject_cast<QComboBox*>(control(field));
        ASSERT_NE(list, nullptr);
        list->setCurrentIndex(1);
        const QString chosen = list->currentText();
        // The Hobbies edit is ticked and given the focus, so the list under test does not have it.
        box("Hobbies")->click();
        control("Hobbies")->setFocus();
        ASSERT_FALSE(list->hasFocus());

        const QPointF at = QRectF(list->rect()).center();
        // A delta of -120 is one wheel notch down.
        QWheelEvent away(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &away);
        // Without focus the list leaves the event unaccepted, so it goes on to the parent. The
        // selection and the focus stay as they were.
        EXPECT_FALSE(away.isAccepted());
        EXPECT_EQ(list->currentText(), chosen);
        EXPECT_FALSE(list->hasFocus());

        list->setFocus();
        QWheelEvent focused(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &focused);
        // With focus, one notch down moves the selection from index 1 to 2.
        EXPECT_EQ(list->currentIndex(), 2);
        // Unticking Hobbies again means the next iteration's click ticks it instead of hiding it.
        box("Hobbies")->click();
    }
}

// Company values differ from "Acme Ltd" by case, a suffix or a leading space. The "acme ltd" case
// expects only the exact upper-case value, so matching ignores case but not extra text. Eve
// belongs to another company and is never listed, even with no criterion.
TEST_F(ContactFiltersWindowTest, ListsTheMatchingContactsInTheGrid) {
    addContact("Ann Lee", {{"PersonType", "Customer"},
                           {"CustoemrImportance", "High"},
                           {"Company", "ACME LTD"},
                           {"Mobile", "555-1"},
                           {"TelCallback", "ann@acme.com"}});
    addContact("Bob Ray", {{"PersonType", "Customer"},
                           {"CustoemrImportance", "High"},
                           {"Company", "Acme Ltd Europe"},
                           {"TelCallback", "bob@ray.org"}});
    addContact(
        "Cid Moe",
        {{"PersonType", "Prospect"}, {"CustoemrImportance", "High"}, {"Company", " Acme Ltd"}});
    addContactOfAnotherCompany(
        "Eve Out",
        {{"PersonType", "Customer"}, {"CustoemrImportance", "High"}, {"Company", "Acme Ltd"}});
    openWindow();
    const QStringList header{"No.", "Name", "Type", "Mobile", "Email"};

    // ticks are applied in the order given; rows excludes the header; summary is the expected
    // second line of filteringText.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, QString>> ticks;
        QList<QStringList> rows;
        QString summary;
    };
    const Case cases[] = {
        {"no criterion",
         {},
         {{"1", "Ann Lee", "Customer", "555-1", "ann@acme.com"},
          {"2", "Bob Ray", "Customer", "", "bob@ray.org"},
          {"3", "Cid Moe", "Prospect", "", ""}},
         NoFilters},
        {"company typed in lower case",
         {{"Company", "acme ltd"}},
         {{"1", "Ann Lee", "Customer", "555-1", "ann@acme.com"}},
         "Filters used: [Company: acme ltd]"},
        {"importance then type",
         {{"CustoemrImportance", "High"}, {"PersonType", "Customer"}},
         {{"1", "Ann Lee", "Customer", "555-1", "ann@acme.com"},
          {"2", "Bob Ray", "Customer", "", "bob@ray.org"}},
         "Filters used: [Type: Customer] [Importance: High]"},
        {"no result",
         {{"Hobbies", "Chess"}},
         {{"", "", "", "", ""}},
         "Filters used: [Hobbies: Chess]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reopened for each case so that ticks from the previous case do not carry over.
        reopen();
        for (const auto& [field, value] : c.ticks)
            tick(field, value);
        filter();
        EXPECT_EQ(grid(), QList<QStringList>{header} + c.rows);
        // The filtering text always starts with a blank line, the summary and another blank line.
        EXPECT_EQ(window->filteringText().mid(0, 3), QStringList({"", c.summary, ""}));
        const bool found = !c.rows.front().front().isEmpty();
        // resultCount is 0 for the empty-row case, and Report and bulk email are enabled only when
        // something was found.
        EXPECT_EQ(window->resultCount(), found ? c.rows.size() : 0);
        EXPECT_EQ(window->reportButton->isEnabled(), found);
        EXPECT_EQ(window->bulkEmailButton->isEnabled(), found);
        if (!found) {
            // With no results nothing follows the three summary lines.
            EXPECT_EQ(window->filteringText().size(), 3);
        }
    }
}

// A criterion ticked but left without a value, an empty edit or an unselected list, is unticked
// and hidden when filtering. It is left out of the summary, so only Gender filters here.
TEST_F(ContactFiltersWindowTest, DropsATickedCriterionLeftWithoutValue) {
    addContact("Ann Lee", {{"Gender", "Female"}});
    addContact("Bob Ray", {{"Gender", "Male"}});
    openWindow();
    box("Hobbies")->click();
    tick("Gender", "Male");
    box("Industry")->click();
    filter();
    EXPECT_FALSE(box("Hobbies")->isChecked());
    EXPECT_FALSE(control("Hobbies")->isVisible());
    EXPECT_FALSE(control("Hobbies")->isEnabled());
    EXPECT_FALSE(box("Industry")->isChecked());
    EXPECT_TRUE(box("Gender")->isChecked());
    EXPECT_EQ(window->filteringText().at(1), "Filters used: [Gender: Male]");
    EXPECT_EQ(window->resultCount(), 1);
}

// Return in a value edit runs the filter, since Filter is the default button. Lower-case "golf"
// still finds the contact whose hobby is "Golf".
TEST_F(ContactFiltersWindowTest, EnterInAValueBoxFilters) {
    addContact("Ann Lee", {{"Hobbies", "Golf"}});
    addContact("Bob Ray", {{"Hobbies", "Chess"}});
    openWindow();
    window->activateWindow();
    tick("Hobbies", "golf");
    control("Hobbies")->setFocus();
    QTest::keyClick(control("Hobbies"), Qt::Key_Return);
    EXPECT_EQ(window->resultCount(), 1);
    EXPECT_EQ(window->cellText(1, 1), "Ann Lee");
}

// Each result is written as its number line, then a "Label: value" line only for non-empty fields,
// then a blank line. Bob gets no Mobile or Email line and Cid gets no Type line.
TEST_F(ContactFiltersWindowTest, WritesTheFilteringTextOfTheResults) {
    addThreeResults();
    openWindow();
    filter();
    EXPECT_EQ(window->filteringText(),
              QStringList({"", NoFilters, "", "Filtering result number 1", "Name: Ann Lee",
                           "Type: Customer", "Mobile: 555-1", "Email: ann@acme.com", "",
                           "Filtering result number 2", "Name: Bob Ray", "Type: Customer", "",
                           "Filtering result number 3", "Name: Cid Moe", "Mobile: 555-3",
                           "Email: cid@moe.net", ""}));
    // Filtering leaves the contacts data set back on its first record.
    EXPECT_EQ(contacts().currentIndex(), 0);
}

TEST_F(ContactFiltersWindowTest, GridModelPassesQtsModelTester) {
    addThreeResults();
    openWindow();
    // The tester is attached before the first filter, so every later reset and repopulation of the
    // model is checked. Fatal mode aborts at the first inconsistency.
    QAbstractItemModelTester tester(window->resultsGrid->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    filter();
    reopen();
    tick("PersonType", "Customer");
    filter();
    EXPECT_EQ(window->resultsGrid->model()->rowCount(), 2);
    EXPECT_EQ(window->resultsGrid->model()->columnCount(), 5);
    // Grid cells are read-only at the model level as well as through the view's edit triggers.
    EXPECT_FALSE(window->resultsGrid->model()->flags(window->resultsGrid->model()->index(0, 1)) &
                 Qt::ItemIsEditable);
}

TEST_F(ContactFiltersWindowTest, GridHasTheColumnWidthsAndRowHeight) {
    addThreeResults();
    openWindow();
    filter();
    QTableView* view = window->resultsGrid;
    for (const auto& [column, width] :
         std::vector<std::pair<int, int>>{{0, 25}, {1, 125}, {2, 55}, {3, 80}, {4, 150}})
        EXPECT_EQ(view->columnWidth(column), width) << column;
    EXPECT_EQ(view->rowHeight(0), 16);
    EXPECT_EQ(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    // A width changed by the user is restored to the fixed 125 when the window is reopened.
    view->setColumnWidth(1, 300);
    reopen();
    EXPECT_EQ(view->columnWidth(1), 125);
}

// Only data cells of the Email column (column 4) show the pointing hand and the "Send email" hint.
// That includes row 2, whose address is empty. The header and every other column show the arrow
// and no hint.
TEST_F(ContactFiltersWindowTest, EmailCellsAloneShowTheHandAndTheHint) {
    addThreeResults();
    openWindow();
    filter();
    struct Case {
        int column, row;
        bool email;
    };
    const Case cases[] = {{4, 0, false}, {4, 1, true},  {3, 1, false},
                          {4, 3, true},  {1, 0, false}, {0, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " row " << c.row);
        // From a cell with the hint on, so that switching it off shows.
        send(QEvent::MouseMove, 4, 2);
        ASSERT_EQ(window->resultsGrid->toolTip(), "Send email");
        send(QEvent::MouseMove, c.column, c.row);
        // cellAt maps the centre point back to the same column and row, the header being row 0.
        EXPECT_EQ(window->cellAt(cellCentre(c.column, c.row)), std::pair(c.column, c.row));
        EXPECT_EQ(gridCursor(), c.email ? Qt::PointingHandCursor : Qt::ArrowCursor);
        EXPECT_EQ(window->resultsGrid->toolTip(), c.email ? "Send email" : "");
    }
}

// Releases over the Email header or over another column open nothing. Any button released over an
// Email data cell opens a mailto URL, even for an empty address, which gives a bare "mailto:". The
// URLs come in the order of the releases.
TEST_F(ContactFiltersWindowTest, ReleasingAnyButtonOverAnEmailCellOpensAMessage) {
    addThreeResults();
    openWindow();
    filter();
    send(QEvent::MouseButtonRelease, 4, 0, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 4, 0, Qt::RightButton);
    send(QEvent::MouseButtonRelease, 1, 1, Qt::LeftButton);
    EXPECT_TRUE(openedUrls().empty());

    send(QEvent::MouseButtonRelease, 4, 1, Qt::RightButton);
    send(QEvent::MouseButtonRelease, 4, 2, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 4, 3, Qt::MiddleButton);
    EXPECT_EQ(openedUrls(),
              std::vector<QString>({"mailto:ann@acme.com", "mailto:", "mailto:cid@moe.net"}));
}

// Characters in the address that would otherwise start a query or fragment are percent-encoded in
// the path. The URL therefore names one recipient, and decoding the path gives back the stored
// text unchanged.
TEST_F(ContactFiltersWindowTest, AnAddressInACellStaysOneRecipient) {
    addContact("Odd", {{"TelCallback", "a?subject=x&cc=e@v.il#b c%d"}});
    openWindow();
    filter();
    send(QEvent::MouseButtonRelease, 4, 1, Qt::LeftButton);
    ASSERT_EQ(openedUrls().size(), 1u);
    const QUrl url(openedUrls().front());
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_FALSE(url.hasQuery());
    EXPECT_FALSE(url.hasFragment());
    EXPECT_EQ(url.toEncoded(), "mailto:a%3Fsubject=x%26cc=e@v.il%23b%20c%25d");
    EXPECT_EQ(QUrl::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()),
              "a?subject=x&cc=e@v.il#b c%d");
}

// Without a sender address, bulk email shows one error box and opens nothing.
TEST_F(ContactFiltersWindowTest, BulkEmailNeedsTheOwnAddress) {
    addThreeResults();
    openWindow();
    filter();
    window->bulkEmailButton->click();
    EXPECT_EQ(fakes.boxes->shown,
              std::vector<Box>({{BoxKind::Error, "You must enter your email address."}}));
    EXPECT_TRUE(openedUrls().empty());
}

// The bulk URL is addressed to the sender, and its bcc list holds every result's address in grid
// order, each followed by ';'. The second search lists Blank, C and First. Blank's missing address
// leaves an empty entry, so that list starts with ';'.
TEST_F(ContactFiltersWindowTest, BulkEmailSendsBlindCopiesToEveryResultInOrder) {
    addContact("A", {{"PersonType", "Customer"}, {"TelCallback", "a@x.org"}});
    addContact("B", {{"PersonType", "Customer"}, {"TelCallback", "b@y.org"}});
    addContact("Blank", {{"PersonType", "Prospect"}});
    addContact("C", {{"PersonType", "Prospect"}, {"TelCallback", "c@z.org"}});
    addContact("First", {{"PersonType", "Prospect"}, {"TelCallback", "f@z.org"}});
    openWindow();
    window->senderEmailEdit->setText("o@me.com");

    tick("PersonType", "Customer");
    filter();
    window->bulkEmailButton->click();

    // The sender address typed once is still there after reopening, so the second bulk email needs
    // no new entry.
    reopen();
    tick("PersonType", "Prospect");
    filter();
    window->bulkEmailButton->click();

    EXPECT_EQ(openedUrls(), std::vector<QString>({"mailto:o@me.com?bcc=a@x.org;b@y.org;",
                                                  "mailto:o@me.com?bcc=;c@z.org;f@z.org;"}));
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

// The sender address and each bcc entry are percent-encoded, including a ';' inside an address.
// The only literal ';' left are separators, so the query has a single bcc item.
TEST_F(ContactFiltersWindowTest, BulkEmailKeepsEachAddressOneRecipient) {
    addContact("A", {{"TelCallback", "a?x&cc=evil@x.org"}});
    addContact("B", {{"TelCallback", ""}});
    addContact("C", {{"TelCallback", "c#d %e;f"}});
    openWindow();
    window->senderEmailEdit->setText("me?subject=hi");
    filter();
    window->bulkEmailButton->click();
    ASSERT_EQ(openedUrls().size(), 1u);
    const QUrl url(openedUrls().front());
    EXPECT_EQ(url.toEncoded(),
              "mailto:me%3Fsubject=hi?bcc=a%3Fx%26cc=evil@x.org;;c%23d%20%25e%3Bf;");
    EXPECT_FALSE(url.hasFragment());
    EXPECT_EQ(QUrl::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()), "me?subject=hi");
    const QUrlQuery query(url);
    ASSERT_EQ(query.queryItems(QUrl::FullyEncoded).size(), 1);
    const QStringList bcc = query.queryItemValue("bcc", QUrl::FullyEncoded).split(QLatin1Char(';'));
    QStringList decoded;
    for (const QString& entry : bcc)
        decoded << QUrl::fromPercentEncoding(entry.toLatin1());
    // Splitting on ';' gives the three entries, B's empty one included, plus the empty piece after
    // the closing separator.
    EXPECT_EQ(decoded, QStringList({"a?x&cc=evil@x.org", "", "c#d %e;f", ""}));
}

// The state set up here covers every kind of change: a criterion used in the search, ticks undone
// before it, and a tick made after it. The reopen must clear all of them, leaving the empty-row
// grid and disabled buttons, while keeping the sender address.
TEST_F(ContactFiltersWindowTest, ReopeningResetsEverythingButTheOwnAddress) {
    addThreeResults();
    openWindow();
    window->senderEmailEdit->setText("o@me.com");
    tick("PersonType", "Customer");
    tick("HACity", "Oslo");
    box("HACity")->click();
    box("Hobbies")->click();
    filter();
    ASSERT_EQ(window->resultCount(), 2);
    tick("Ethnic", "Irish");

    reopen();
    EXPECT_EQ(window->resultCount(), 0);
    EXPECT_TRUE(window->filteringText().isEmpty());
    EXPECT_EQ(grid(), QList<QStringList>(
                          {{"No.", "Name", "Type", "Mobile", "Email"}, {"", "", "", "", ""}}));
    EXPECT_FALSE(window->reportButton->isEnabled());
    EXPECT_FALSE(window->bulkEmailButton->isEnabled());
    for (const FilterCriterion& c : filterCriteria()) {
        SCOPED_TRACE(c.field);
        EXPECT_FALSE(box(c.field)->isChecked());
        EXPECT_FALSE(control(c.field)->isVisible());
    }
    // Ticking after the reopen shows no value left from before.
    box("PersonType")->click();
    box("Ethnic")->click();
    EXPECT_EQ(qobject_cast<QComboBox*>(control("PersonType"))->currentText(), "");
    EXPECT_EQ(qobject_cast<QLineEdit*>(control("Ethnic"))->text(), "");
    EXPECT_EQ(window->senderEmailEdit->text(), "o@me.com");
}

// The viewer receives one preview captioned "Filtering Report", whose lines are the title, the
// time from the fixture's fake clock, and then the filtering text unchanged. The window stays open
// after the report.
TEST_F(ContactFiltersWindowTest, ReportPrintsTheTitleTheTimeAndTheFilteringText) {
    addThreeResults();
    openWindow();
    tick("PersonType", "Customer");
    filter();
    window->reportButton->click();
    ASSERT_EQ(viewer.captions, QStringList({"Filtering Report"}));
    const QStringList expected =
        QStringList({"Filtering Report", "3/14/2026, 9:00:00 AM"}) + window->filteringText();
    EXPECT_EQ(viewer.printed.front(), expected);
    EXPECT_EQ(
        expected.mid(2),
        QStringList({"", "Filters used: [Type: Customer]", "", "Filtering result number 1",
                     "Name: Ann Lee", "Type: Customer", "Mobile: 555-1", "Email: ann@acme.com", "",
                     "Filtering result number 2", "Name: Bob Ray", "Type: Customer", ""}));
    EXPECT_TRUE(window->isVisible());
}

// The only contact belongs to another company, so opening shows the information box and the window
// is never shown.
TEST_F(ContactFiltersWindowTest, OpensOnlyWhenTheCompanyHasContacts) {
    addContactOfAnotherCompany("Eve Out");
    open();
    ContactFiltersWindow filters(*data);
    // Should the window open, the loop ends at once rather than hanging the test.
    duringModal([&] { filters.openForCurrentCompany(); });
    EXPECT_EQ(fakes.boxes->shown,
              std::vector<Box>({{BoxKind::Information, "The database is empty."}}));
    EXPECT_FALSE(filters.isVisible());
}

TEST_F(ContactFiltersWindowTest, OpensModallyWhenTheCompanyHasContacts) {
    addContact("Ann Lee");
    open();
    ContactFiltersWindow filters(*data);
    bool shownModal = false;
    // The second callback runs once the modal loop is running. It records whether the window is
    // visible and modal, then rejects it to end the loop.
    duringModal([&] { filters.openForCurrentCompany(); },
                [&](QWidget*) {
                    shownModal = filters.isVisible() && filters.isModal();
                    filters.reject();
                });
    EXPECT_TRUE(shownModal);
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

// The recursive query inserts 100000 contacts, each with a numbered name and address, all under
// the lowest CompanyID. The last row's number cell reads 100000, and the bulk URL still ends with
// the last two addresses in order.
TEST_F(ContactFiltersWindowTest, ListsAHundredThousandResults) {
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO People (Name, CompanyID, TelCallback) "
            "SELECT 'Contact ' || i, (SELECT MIN(CompanyID) FROM Companies), 'c' || i || '@x.org' "
            "FROM n");
    openWindow();
    window->senderEmailEdit->setText("o@me.com");
    filter();
    EXPECT_EQ(window->resultCount(), 100000);
    EXPECT_EQ(window->resultsGrid->model()->rowCount(), 100000);
    EXPECT_EQ(window->cellText(0, 100000), "100000");
    EXPECT_EQ(window->cellText(4, 100000), "c100000@x.org");
    window->bulkEmailButton->click();
    ASSERT_EQ(openedUrls().size(), 1u);
    EXPECT_TRUE(openedUrls().front().endsWith(";c99999@x.org;c100000@x.org;"));
}

// Escape in a value edit neither closes the window nor clears the ticked criterion; only close()
// hides it.
TEST_F(ContactFiltersWindowTest, EscLeavesTheWindowOpen) {
    addContact("Ann Lee", {{"Hobbies", "Golf"}});
    openWindow();
    window->activateWindow();
    tick("Hobbies", "golf");
    control("Hobbies")->setFocus();
    QTest::keyClick(control("Hobbies"), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(box("Hobbies")->isChecked());
    window->close();
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace px
