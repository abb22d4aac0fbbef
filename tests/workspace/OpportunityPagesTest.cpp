/*
 * Drives the workspace's opportunity pages (companies, projects, subprojects and contribution)
 * through their real widgets with QTest clicks and keys. It checks what reaches the database with
 * db.scalar, and what the fakes record of message boxes and started programs. Rows are inserted
 * before showPage opens the data module, builds the Workspace on it, gives it the fake date
 * picker, chooses a page and makes the window active. Tests with several cases build a fresh
 * TestDatabase and MainDataModule per case so that no row carries over. NamesakesTest and
 * TypedPersonTest add two contacts with one name in different companies, to test how a Person Name
 * cell picks between them.
 */
#include "GridProbe.h"
#include "ListCells.h"
#include "WorkspaceFixture.h"
#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/DBLookupComboBox.h"
#include "controls/DBMemo.h"
#include "controls/DBNavigator.h"
#include "controls/DatePicker.h"
#include "controls/FittedTitleHeader.h"
#include "controls/GridDelegate.h"
#include "controls/GridModel.h"
#include "data/DateTimes.h"
#include "workspace/CompaniesPage.h"
#include "workspace/ContributionPage.h"
#include "workspace/ProjectsPage.h"
#include "workspace/SubProjectEditor.h"
#include "workspace/SubProjectsPage.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

namespace px {
namespace {

using Kind = FakeMessageBoxes::Kind;
using Shown = FakeMessageBoxes::Shown;
using What = FakeShell::What;

// Stands in for the date dialog: pickDate returns whatever the test put in answer, with no dialog
// shown.
class FakePicker : public DatePicker {
public:
    std::optional<QDate> answer;
    // Returns an empty optional until a test sets answer.
    std::optional<QDate> pickDate() override { return answer; }
};

// The opportunity pages of the shown workspace: company 1 (made with every new file),
// its project Harbour with the subproject Cranes, and three contacts.
class OpportunityPagesTest : public WorkspaceFixture {
protected:
    // Built by showPage after open(), so its controls bind to data sets that are already open.
    std::unique_ptr<Workspace> form;
    // Passed to the workspace by address in showPage.
    FakePicker picker;
    // Row ids set by addOpportunity and addRole's callers. They stay 0 when a test never calls
    // addOpportunity.
    qint64 project = 0, subproject = 0, ann = 0, bob = 0, cid = 0;

    // Company 1 must already exist. Type key 1 and size key 3 are the ones the tests expect to
    // show as Product and Large.
    void addOpportunity() {
        project = db.insert("Projects", {{"CompanyID", 1}, {"Name", "Harbour"}, {"Code", "H1"}});
        subproject = db.insert("SubProjects", {{"ProjectID", project},
                                               {"Name", "Cranes"},
                                               {"Code", "C7"},
                                               {"SubProjectTypeID", 1},
                                               {"SizeID", 3}});
        ann = db.insert("People", {{"CompanyID", 1}, {"Name", "Ann Archer"}});
        bob = db.insert("People", {{"CompanyID", 1}, {"Name", "Bob Baker"}});
        cid = db.insert("People", {{"CompanyID", 1}, {"Name", "Cid Carter"}});
    }
    // One Business row per call puts the person in Cranes' buying centre with the given weight.
    // The influencer flag is stored as 1 or 0.
    void addRole(qint64 person, int weight, bool influencer = false) {
        db.insert("Business", {{"PersonID", person},
                               {"SubProjectID", subproject},
                               {"SPWeight", weight},
                               {"SPInfluencer", influencer ? 1 : 0}});
    }
    // Dates are stored as the day number from toDays. Tests read them back with fromDays.
    void addHistory(qint64 subprojectId, int status, const QDate& date) {
        db.insert("SubProjectHistory", {{"SubProjectID", subprojectId},
                                        {"SubProjectStatusID", status},
                                        {"Date", toDays(date)}});
    }
    // open() comes before the Workspace is built. The picker is set before any page can use it.
    // Activating the window lets the focus, and so the key clicks, reach its widgets.
    void showPage(int page) {
        open();
        form = std::make_unique<Workspace>(*data);
        form->setDatePicker(&picker);
        form->choosePages(page);
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    // A missing child fails the test but still returns null. Callers that go on to use the widget
    // guard it with ASSERT_NE first.
    template <class T> T* find(const char* name) {
        T* widget = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    ContributionPage* contribution() { return form->contributionPage(); }
    DBGrid* buyingCentre() { return contribution()->buyingCentreGrid; }
    // Scrolls first so the cell's visualRect lies inside the viewport. A click at the centre of a
    // cell out of sight would land outside it.
    void clickCell(DBGrid* grid, int column, int row) {
        grid->scrollTo(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, column)).center());
    }
    // A copy of every box the fakes recorded since the last clear.
    std::vector<Shown> boxes() const { return fakes.boxes->shown; }
};

// Each page must sit at the index named by its enum, with its object name and caption, and its tab
// must be hidden. Pages are changed only through choosePages.
TEST_F(OpportunityPagesTest, TheFourPagesStandAtTheirIndexesWithoutTabs) {
    showPage(Workspace::CompaniesPage);
    const struct {
        int index;
        const char* page;
        const char* caption;
    } pages[] = {
        {Workspace::CompaniesPage, "CompaniesTabSheet", "Companies"},
        {Workspace::ProjectsPage, "ProjetcsTabSheet", "Projects"},
        {Workspace::SubProjectsPage, "SubProjectsTabSheet", "Subprojects"},
        {Workspace::ContributionPage, "Contribution", "Contribution"},
    };
    for (const auto& p : pages) {
        EXPECT_EQ(form->pageTabs->widget(p.index)->objectName(), QLatin1String(p.page));
        EXPECT_EQ(form->pageTabs->tabText(p.index), QLatin1String(p.caption));
        EXPECT_FALSE(form->pageTabs->isTabVisible(p.index)) << p.page;
    }
}

// Insert, type into three fields, then Post. Joining both columns in one scalar checks the phone
// and the activities of the same saved row, and no box may appear.
TEST_F(OpportunityPagesTest, ACompanyTypedOnTheCompaniesPageIsSavedByTheNavigator) {
    showPage(Workspace::CompaniesPage);
    auto* navigator = find<DBNavigator>("DBNavigator1");
    QTest::mouseClick(navigator->button(DBNavigator::Insert), Qt::LeftButton);
    QTest::keyClicks(find<DBEdit>("CompanyNameEdit"), "Northwind");
    QTest::keyClicks(find<DBEdit>("Tel1Edit"), "555 0101");
    QTest::keyClicks(find<DBMemo>("ActivitiesMemo"), "Shipping");
    QTest::mouseClick(navigator->button(DBNavigator::Post), Qt::LeftButton);
    EXPECT_EQ(db.scalar("SELECT Tel1 || '/' || MainActivities FROM Companies WHERE Name = ?",
                        {"Northwind"}),
              QVariant("555 0101/Shipping"));
    EXPECT_TRUE(boxes().empty());
}

// Company 1 comes first, so its project Harbour shows. Moving the companies to their last row,
// Other Ltd, swaps the project fields to Bridge. The project typed next must get Other Ltd's
// CompanyID.
TEST_F(OpportunityPagesTest, TheProjectsPageShowsTheCurrentCompanysProjects) {
    addOpportunity();
    const qint64 other = db.insert("Companies", {{"Name", "Other Ltd"}});
    db.insert("Projects", {{"CompanyID", other}, {"Name", "Bridge"}});
    showPage(Workspace::ProjectsPage);
    EXPECT_EQ(find<DBEdit>("ProjectNameEdit")->text(), "Harbour");
    EXPECT_EQ(find<DBEdit>("ProjectCodeEdit")->text(), "H1");
    data->CompaniesTable->last();
    EXPECT_EQ(find<DBEdit>("ProjectNameEdit")->text(), "Bridge");
    // A project added here belongs to the company in front.
    QTest::mouseClick(find<DBNavigator>("DBNavigator2")->button(DBNavigator::Insert),
                      Qt::LeftButton);
    QTest::keyClicks(find<DBEdit>("ProjectNameEdit"), "Tunnel");
    QTest::mouseClick(find<DBNavigator>("DBNavigator2")->button(DBNavigator::Post), Qt::LeftButton);
    EXPECT_EQ(db.scalar("SELECT CompanyID FROM Projects WHERE Name = 'Tunnel'").toLongLong(),
              other);
}

// The comment field is read-only and shows the comment of the type shown. The type list holds the
// three type names in this order.
TEST_F(OpportunityPagesTest, TypeAndSizeShowTheirNamesAndTheTypesComment) {
    addOpportunity();
    showPage(Workspace::SubProjectsPage);
    auto* type = find<DBLookupComboBox>("TypeComboBox");
    auto* size = find<DBLookupComboBox>("SizeComboBox");
    EXPECT_EQ(type->shownText(), "Product");
    EXPECT_EQ(size->shownText(), "Large");
    EXPECT_EQ(find<DBEdit>("TypeCommentEdit")->text(), "A product sold from stock or catalogue.");
    EXPECT_TRUE(find<DBEdit>("TypeCommentEdit")->isReadOnly());
    EXPECT_EQ(type->items(), QStringList({"Product", "Service", "Solution"}));

    // Picked with the keyboard, as a user does: the key of the name is what is stored.
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Down);
    EXPECT_EQ(find<DBEdit>("TypeCommentEdit")->text(),
              "Work done for the customer: installation, training, support.");
    size->setFocus();
    QTest::keyClick(size, Qt::Key_Up);
    QTest::mouseClick(find<DBNavigator>("DBNavigator3")->button(DBNavigator::Post), Qt::LeftButton);
    // Both keys are packed in one number: type 2 and size 2 give 22. Down moved Product, key 1, to
    // the type with key 2. Up moved Large, key 3, to the size with key 2.
    EXPECT_EQ(db.scalar("SELECT SubProjectTypeID * 10 + SizeID FROM SubProjects").toInt(), 22);
}

// Insert on the subprojects navigator fills the two boxes with Solution and Medium before anything
// is typed.
TEST_F(OpportunityPagesTest, ANewSubprojectShowsSolutionAndMedium) {
    addOpportunity();
    showPage(Workspace::SubProjectsPage);
    QTest::mouseClick(find<DBNavigator>("DBNavigator3")->button(DBNavigator::Insert),
                      Qt::LeftButton);
    EXPECT_EQ(find<DBLookupComboBox>("TypeComboBox")->shownText(), "Solution");
    EXPECT_EQ(find<DBLookupComboBox>("SizeComboBox")->shownText(), "Medium");
}

// Quay's history row must not show under Cranes. Cranes' two rows come in date order, so status 1
// (Opened) comes before status 2 (Qualified) although it was inserted second. Row 0 of shownGrid
// is the titles.
TEST_F(OpportunityPagesTest, TheHistoryShowsTheSubprojectInFrontByDate) {
    addOpportunity();
    const qint64 second = db.insert("SubProjects", {{"ProjectID", project}, {"Name", "Quay"}});
    addHistory(subproject, 2, QDate(2026, 3, 9));
    addHistory(subproject, 1, QDate(2026, 2, 1));
    addHistory(second, 5, QDate(2026, 4, 1));
    showPage(Workspace::SubProjectsPage);
    auto* grid = find<DBGrid>("DBGrid1");
    const QList<QStringList> shown = shownGrid(*grid);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], QStringList({"Date", "Status"}));
    EXPECT_EQ(shown[1][1], "Opened");
    EXPECT_EQ(shown[2][1], "Qualified");

    // Next moves the subprojects to Quay, and the history grid follows with its single row of
    // status 5 (Won).
    QTest::mouseClick(find<DBNavigator>("DBNavigator3")->button(DBNavigator::Next), Qt::LeftButton);
    const QList<QStringList> next = shownGrid(*grid);
    ASSERT_EQ(next.size(), 2);
    EXPECT_EQ(next[1][1], "Won");
}

// Insert on the history navigator starts a row whose status key is 1, shown as Opened, before
// anything is picked.
TEST_F(OpportunityPagesTest, AHistoryRowGetsItsDateFromThePickerAndItsStatusFromTheList) {
    addOpportunity();
    showPage(Workspace::SubProjectsPage);
    QTest::mouseClick(find<DBNavigator>("DBNavigator5")->button(DBNavigator::Insert),
                      Qt::LeftButton);
    auto* grid = find<DBGrid>("DBGrid1");
    EXPECT_EQ(data->SubProjectHistoryQ->integer("SubProjectStatusID"), 1);
    EXPECT_EQ(grid->gridModel()->index(0, 1).data().toString(), "Opened");

    picker.answer = QDate(2026, 5, 4);
    const QRect cell = grid->visualRect(grid->model()->index(0, 0));
    grid->setFocus();
    // The first click makes the date cell current. The second hits the cell's button, whose rect
    // comes from GridDelegate::buttonRect, and the fake picker's answer becomes the row's date.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    const QRect dots = GridDelegate::buttonRect(grid->visualRect(grid->model()->index(0, 0)));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, dots.center());
    // Setting the status by name must store its key, 5. The row's SubProjectID comes from the
    // subproject in front.
    ASSERT_TRUE(grid->gridModel()->setData(grid->gridModel()->index(0, 1), QString("Won")));
    QTest::mouseClick(find<DBNavigator>("DBNavigator5")->button(DBNavigator::Post), Qt::LeftButton);
    EXPECT_EQ(db.scalar("SELECT SubProjectID FROM SubProjectHistory").toLongLong(), subproject);
    EXPECT_EQ(db.scalar("SELECT SubProjectStatusID FROM SubProjectHistory").toInt(), 5);
    EXPECT_EQ(fromDays(db.scalar("SELECT Date FROM SubProjectHistory").toDouble()).date(),
              QDate(2026, 5, 4));
    EXPECT_TRUE(boxes().empty());
}

// The list cells of the history and the buying centre, two rows each: the arrows move
// between the rows and store nothing.
TEST_F(OpportunityPagesTest, UpAndDownInTheListCellsOfHistoryAndBuyingCentreMoveBetweenRows) {
    addOpportunity();
    addHistory(subproject, 2, QDate(2026, 3, 9));
    addHistory(subproject, 1, QDate(2026, 2, 1));
    addRole(ann, 50);
    addRole(bob, 20);
    // Snapshots both tables as id lists in row order. Comparing it after the key presses proves
    // that moving through the lists stored nothing.
    const auto storedRows = [this] {
        return db.scalar("SELECT group_concat(SubProjectStatusID, ',') FROM "
                         "(SELECT SubProjectStatusID FROM SubProjectHistory ORDER BY rowid)")
                   .toString() +
               "/" +
               db.scalar("SELECT group_concat(PersonID, ',') FROM "
                         "(SELECT PersonID FROM Business ORDER BY rowid)")
                   .toString();
    };
    const QString before = storedRows();
    showPage(Workspace::SubProjectsPage);
    // The same steps run on the history grid and on the buying centre grid. SCOPED_TRACE tags each
    // failure with the page it came from.
    for (const int page : {int(Workspace::SubProjectsPage), int(Workspace::ContributionPage)}) {
        SCOPED_TRACE(page);
        form->choosePages(page);
        QApplication::processEvents();
        DBGrid* grid =
            page == Workspace::SubProjectsPage ? find<DBGrid>("DBGrid1") : buyingCentre();
        ASSERT_NE(grid, nullptr);
        // The status column is 1 in the history, and the person column is 0 in the buying centre.
        const int column = page == Workspace::SubProjectsPage ? 1 : 0;
        DataSet* rows = grid->dataSet();
        ASSERT_EQ(grid->model()->rowCount(), 2);
        grid->setFocus();
        // The click opens the cell's list, which takes the focus. Down must move the data set and
        // the grid's current index to row 1, and Up back to row 0. The data set stays in Browse
        // throughout.
        clickCell(grid, column, 0);
        ASSERT_NE(focusedList(), nullptr);
        QTest::keyClick(focusedList(), Qt::Key_Down);
        EXPECT_EQ(rows->currentIndex(), 1);
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, column));
        ASSERT_NE(focusedList(), nullptr);
        QTest::keyClick(focusedList(), Qt::Key_Up);
        EXPECT_EQ(rows->currentIndex(), 0);
        EXPECT_EQ(rows->state(), DataSetState::Browse);
    }
    EXPECT_EQ(storedRows(), before);
    EXPECT_TRUE(boxes().empty());
}

// Without a subproject, a plain box asks for the whole selection and nothing is started. With one,
// the strategy program gets the company, project and subproject keys, all 1 in a fresh database.
// When the fake shell fails, the launch is still attempted and an error box follows.
TEST_F(OpportunityPagesTest, StrategiesStartsTacticorWithTheThreeKeysOrSaysWhatIsMissing) {
    const struct {
        bool withSubproject;
        bool shellFails;
        std::vector<FakeShell::Call> started;
        std::vector<Shown> said;
    } cases[] = {
        {false, false, {}, {{Kind::Plain, "Please, select Company -> Project -> Subproject."}}},
        {true, false, {{What::Program, "Tacticor", {"1", "1", "1"}}}, {}},
        {true,
         true,
         {{What::Program, "Tacticor", {"1", "1", "1"}}},
         {{Kind::Error, "The strategy program Tacticor could not be started."}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.withSubproject << c.shellFails);
        TestDatabase fresh;
        MainDataModule module;
        if (c.withSubproject) {
            const qint64 p = fresh.insert("Projects", {{"CompanyID", 1}, {"Name", "Harbour"}});
            fresh.insert("SubProjects", {{"ProjectID", p}, {"Name", "Cranes"}});
        }
        openDataModule(module, fresh);
        Workspace workspace(module);
        workspace.choosePages(Workspace::SubProjectsPage);
        workspace.show();
        // Cleared after the workspace is shown, so only what the button click does is recorded.
        fakes.shell->opened.clear();
        fakes.shell->fail = c.shellFails;
        fakes.boxes->shown.clear();
        QTest::mouseClick(workspace.subProjectsPage()->strategiesButton, Qt::LeftButton);
        EXPECT_EQ(fakes.shell->opened, c.started);
        EXPECT_EQ(fakes.boxes->shown, c.said);
    }
}

// The keys are made to differ: the third company, project p7 and subproject 12, given by an
// explicit id. The last() call puts the third company in front, and each key must arrive as a
// separate argument in that order.
TEST_F(OpportunityPagesTest, StrategiesPassesEachKeyAsAnArgumentOfItsOwn) {
    db.insert("Companies", {{"Name", "Second"}});
    db.insert("Companies", {{"Name", "Third"}});
    const qint64 p7 = db.insert("Projects", {{"CompanyID", 3}, {"Name", "Seventh"}});
    db.exec("INSERT INTO SubProjects (SubProjectID, ProjectID, Name) VALUES (12, ?, 'Twelfth')",
            {p7});
    showPage(Workspace::SubProjectsPage);
    data->CompaniesTable->last();
    QTest::mouseClick(form->subProjectsPage()->strategiesButton, Qt::LeftButton);
    ASSERT_EQ(fakes.shell->opened.size(), 1u);
    EXPECT_EQ(fakes.shell->opened[0].target, "Tacticor");
    EXPECT_EQ(fakes.shell->opened[0].arguments, QStringList({"3", QString::number(p7), "12"}));
}

// In both cases the click ends on the Contribution page. Only without a subproject does a plain
// box ask to select one first.
TEST_F(OpportunityPagesTest, ContributionLeadsToTheContributionPageOrSaysToSelectASubproject) {
    const struct {
        bool withSubproject;
        std::vector<Shown> said;
    } cases[] = {
        {true, {}},
        {false, {{Kind::Plain, "Please, Select subproject first."}}},
    };
    for (const auto& c : cases) {
        TestDatabase fresh;
        MainDataModule module;
        const qint64 p = fresh.insert("Projects", {{"CompanyID", 1}, {"Name", "Harbour"}});
        if (c.withSubproject)
            fresh.insert("SubProjects", {{"ProjectID", p}, {"Name", "Cranes"}});
        openDataModule(module, fresh);
        Workspace workspace(module);
        workspace.choosePages(Workspace::SubProjectsPage);
        workspace.show();
        fakes.boxes->shown.clear();
        QTest::mouseClick(workspace.subProjectsPage()->contributionButton, Qt::LeftButton);
        EXPECT_EQ(workspace.pageTabs->currentIndex(), int(Workspace::ContributionPage));
        EXPECT_EQ(fakes.boxes->shown, c.said);
    }
}

// Both report buttons stay disabled until setPageWindows supplies the callbacks. The clicks must
// then run each callback once, companies first.
TEST_F(OpportunityPagesTest, TheReportButtonsRunTheReportsWhenGiven) {
    addOpportunity();
    showPage(Workspace::CompaniesPage);
    auto* companies = form->companiesPage()->reportButton;
    auto* subprojects = form->subProjectsPage()->reportsButton;
    EXPECT_FALSE(companies->isEnabled());
    EXPECT_FALSE(subprojects->isEnabled());
    QStringList ran;
    PageWindows windows;
    windows.companiesReport = [&] { ran << "companies"; };
    windows.subprojectsReport = [&] { ran << "subprojects"; };
    form->setPageWindows(windows);
    QTest::mouseClick(companies, Qt::LeftButton);
    form->choosePages(Workspace::SubProjectsPage);
    QTest::mouseClick(subprojects, Qt::LeftButton);
    EXPECT_EQ(ran, QStringList({"companies", "subprojects"}));
}

// The read-only fields repeat Cranes' name, code, type and size. The grid shows a title row with
// eight titles and Ann's row, with company 1's name in column 1 and the weight 60 in column 7.
TEST_F(OpportunityPagesTest, TheContributionPageShowsTheSubprojectAndItsBuyingCentre) {
    addOpportunity();
    addRole(ann, 60, true);
    showPage(Workspace::ContributionPage);
    EXPECT_EQ(find<DBEdit>("ContributionNameEdit")->text(), "Cranes");
    EXPECT_EQ(find<DBEdit>("ContributionCodeEdit")->text(), "C7");
    EXPECT_EQ(find<DBEdit>("ContributionTypeEdit")->text(), "Product");
    EXPECT_EQ(find<DBEdit>("ContributionSizeEdit")->text(), "Large");
    const QList<QStringList> shown = shownGrid(*buyingCentre());
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], QStringList({"Person Name", "Company Name", "Decision Maker", "User",
                                     "Influencer", "Purchaser", "Gate Keeper", "Weight"}));
    EXPECT_EQ(shown[1][0], "Ann Archer");
    EXPECT_EQ(shown[1][1], "My company");
    EXPECT_EQ(shown[1][7], "60");
}

// As at start-up: the workspace is made before the data sets open, and the subprojects
// open before the sizes and the contacts' companies their lookups read.
TEST_F(OpportunityPagesTest, BoxesMadeBeforeTheDataSetsOpenShowTheirLookups) {
    // The Workspace is built before open(), so every lookup below must fill in once the data sets
    // open after the controls exist.
    addOpportunity();
    addRole(ann, 60);
    form = std::make_unique<Workspace>(*data);
    open();
    form->choosePages(Workspace::ContributionPage);
    form->show();
    QApplication::setActiveWindow(form.get());
    const struct {
        const char* box;
        const char* text;
    } boxes[] = {
        {"ContributionNameEdit", "Cranes"},
        {"ContributionTypeEdit", "Product"},
        {"ContributionSizeEdit", "Large"},
        {"TypeCommentEdit", "A product sold from stock or catalogue."},
    };
    for (const auto& b : boxes)
        EXPECT_EQ(find<DBEdit>(b.box)->text(), QLatin1String(b.text)) << b.box;
    const QList<QStringList> shown = shownGrid(*buyingCentre());
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].mid(0, 2), QStringList({"Ann Archer", "My company"}));
}

// How many clearly red pixels the cell shows, as drawn on the screen.
int redPixels(DBGrid* grid, int column, int row) {
    grid->scrollTo(grid->model()->index(row, column));
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    const QImage image = grid->viewport()->grab(cell).toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
                ++red;
        }
    return red;
}

// The limit lies between 90 and 91: 90 and 0 draw no red, 91 and 100 do.
TEST_F(OpportunityPagesTest, AWeightAboveNinetyIsDrawnInRed) {
    const struct {
        int weight;
        bool red;
    } cases[] = {{90, false}, {91, true}, {100, true}, {0, false}};
    addOpportunity();
    // Each person's row, in the order added; the focus stays off them on the first row.
    qint64 people[] = {ann, bob, cid};
    // Dee's weight of 5 is saved first, so her row is current and the rows tested (1 to 4: Ann,
    // Bob, Cid, Eve) are drawn without focus.
    db.insert("People", {{"CompanyID", 1}, {"Name", "Dee Dunn"}});
    const qint64 dee = db.scalar("SELECT MAX(PersonID) FROM People").toLongLong();
    addRole(dee, 5);
    for (int i = 0; i < 3; ++i)
        addRole(people[i], cases[i].weight);
    addRole(db.insert("People", {{"CompanyID", 1}, {"Name", "Eve East"}}), cases[3].weight);
    showPage(Workspace::ContributionPage);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(redPixels(buyingCentre(), ContributionPage::kWeightColumn, i + 1) > 0,
                  cases[i].red)
            << cases[i].weight;
}

// Column kFirstRoleColumn + 2 is the influencer role. Entering it shows the CBInfluencer box and
// the role's text, and the text is hidden before any cell is entered.
TEST_F(OpportunityPagesTest, SpaceInTheInfluencerCellTogglesTheRoleAndShowsItsText) {
    addOpportunity();
    addRole(ann, 50);
    showPage(Workspace::ContributionPage);
    auto* tip = find<QPlainTextEdit>("CatagoryTip");
    EXPECT_FALSE(tip->isVisible());
    clickCell(buyingCentre(), ContributionPage::kFirstRoleColumn + 2, 0);
    auto* box = find<QCheckBox>("CBInfluencer");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->toPlainText(), "Influencers : People who set the specifications and aspects "
                                  "of buying decisions. Eg. consultants.");

    // Space checks the box, and the row goes into Edit with SPInfluencer true. A second Space
    // clears it again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(data->PeopleDetail->state(), DataSetState::Edit);
    EXPECT_TRUE(data->PeopleDetail->boolean("SPInfluencer"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(data->PeopleDetail->boolean("SPInfluencer"));

    // After the X key, Post must store 1. The X key leaves the role set where the two Spaces had
    // left it clear.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
    QTest::mouseClick(contribution()->navigator->button(DBNavigator::Post), Qt::LeftButton);
    EXPECT_EQ(db.scalar("SELECT SPInfluencer FROM Business").toInt(), 1);
}

// Role offsets 0, 1, 3 and 4 from kFirstRoleColumn; offset 2, the influencer, is checked in the
// test above. Each must show its own box by object name and its own text.
TEST_F(OpportunityPagesTest, EachRoleColumnShowsItsOwnCheckBoxAndText) {
    const struct {
        int role;
        const char* box;
        const char* text;
    } cases[] = {
        {0, "CBDecisionMaker",
         "Decision maker : People who make the actual buying decision. Eg. managers."},
        {1, "CBUser",
         "User : People who actually use the product, service, or solution. Eg. field engineers."},
        {3, "CBPurchaser",
         "Purchaser : People who interact with suppliers, arrange terms and conditions, and "
         "process purchase orders."},
        {4, "CBGateKeeper",
         "Gate keeper : People who control the flow of purchasing information. Eg. secretaries."},
    };
    addOpportunity();
    addRole(ann, 50);
    showPage(Workspace::ContributionPage);
    for (const auto& c : cases) {
        clickCell(buyingCentre(), ContributionPage::kFirstRoleColumn + c.role, 0);
        QCheckBox* shown = contribution()->shownCheckBox();
        ASSERT_NE(shown, nullptr) << c.box;
        EXPECT_EQ(shown->objectName(), QLatin1String(c.box));
        EXPECT_EQ(find<QPlainTextEdit>("CatagoryTip")->toPlainText(), QLatin1String(c.text));
    }
    // Leaving the roles for the weight hides the text.
    clickCell(buyingCentre(), ContributionPage::kWeightColumn, 0);
    EXPECT_EQ(contribution()->shownCheckBox(), nullptr);
    EXPECT_FALSE(find<QPlainTextEdit>("CatagoryTip")->isVisible());
}

// Next moves PeopleDetail to row 1 and hides the check box. A Space typed then must leave the
// decision-maker role unset and the row in Browse.
TEST_F(OpportunityPagesTest, ANavigatorButtonHidesTheCheckBoxes) {
    addOpportunity();
    addRole(ann, 50);
    addRole(bob, 20);
    showPage(Workspace::ContributionPage);
    clickCell(buyingCentre(), ContributionPage::kFirstRoleColumn, 0);
    ASSERT_NE(contribution()->shownCheckBox(), nullptr);
    QTest::mouseClick(contribution()->navigator->button(DBNavigator::Next), Qt::LeftButton);
    EXPECT_EQ(data->PeopleDetail->currentIndex(), 1);
    EXPECT_EQ(contribution()->shownCheckBox(), nullptr);
    // With the box away, typing changes no role.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(data->PeopleDetail->boolean("SPDecisionMaker"));
    EXPECT_EQ(data->PeopleDetail->state(), DataSetState::Browse);
    // Entering a cell brings it back.
    clickCell(buyingCentre(), ContributionPage::kFirstRoleColumn + 1, 1);
    EXPECT_NE(contribution()->shownCheckBox(), nullptr);
}

// Posting Ann a second time shows one error box. The new row stays in Insert, so it can be
// corrected, and the count of stored Business rows stays at 1.
TEST_F(OpportunityPagesTest, AddingThePersonTwiceSaysSoAndKeepsTheRowInInsert) {
    addOpportunity();
    addRole(ann, 50);
    showPage(Workspace::ContributionPage);
    QTest::mouseClick(contribution()->navigator->button(DBNavigator::Insert), Qt::LeftButton);
    ASSERT_TRUE(buyingCentre()->gridModel()->setData(buyingCentre()->gridModel()->index(1, 0),
                                                     QString("Ann Archer")));
    QTest::mouseClick(contribution()->navigator->button(DBNavigator::Post), Qt::LeftButton);
    EXPECT_EQ(boxes(),
              std::vector<Shown>({{Kind::Error, "This person is already in the buying centre "
                                                "of this subproject."}}));
    EXPECT_EQ(data->PeopleDetail->state(), DataSetState::Insert);
    EXPECT_EQ(stored("Business"), 1);
    // Another person saves the row.
    ASSERT_TRUE(buyingCentre()->gridModel()->setData(buyingCentre()->gridModel()->index(1, 0),
                                                     QString("Bob Baker")));
    QTest::mouseClick(contribution()->navigator->button(DBNavigator::Post), Qt::LeftButton);
    EXPECT_EQ(stored("Business"), 2);
    EXPECT_EQ(shownGrid(*buyingCentre()).size(), 3);
}

// On the narrow page every column stays in sight, each title drawn whole (in a narrower
// font where it needs one), and the Person Name list opens as wide as its longest name.
TEST_F(OpportunityPagesTest, TheBuyingCentreCutsNoTitleAndNoNameInItsList) {
    // The long name tests the width of the list. The header must be a FittedTitleHeader for the
    // title checks below.
    addOpportunity();
    const qint64 longName = db.insert(
        "People", {{"CompanyID", 1}, {"Name", "Decision-maker Maximiliane von Hohenzollern"}});
    addRole(ann, 50);
    showPage(Workspace::ContributionPage);
    DBGrid* grid = buyingCentre();
    const auto* header = qobject_cast<const FittedTitleHeader*>(grid->horizontalHeader());
    ASSERT_NE(header, nullptr);
    const int columns = grid->model()->columnCount();
    // Each title, measured in the font the header picked for its column, must fit the room
    // titleRoom leaves in that column's width.
    for (int c = 0; c < columns; ++c) {
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        SCOPED_TRACE(title.toStdString());
        EXPECT_LE(QFontMetrics(header->titleFont(c)).horizontalAdvance(title),
                  FittedTitleHeader::titleRoom(header->sectionSize(c)));
    }
    // The right edge of the last column must lie inside the viewport, so no column is scrolled out
    // of sight.
    EXPECT_LE(grid->columnViewportPosition(columns - 1) + grid->columnWidth(columns - 1),
              grid->viewport()->width());

    clickCell(grid, 0, 0);
    auto* list = qobject_cast<QComboBox*>(grid->indexWidget(grid->model()->index(0, 0)));
    ASSERT_NE(list, nullptr);
    // Alt+Down opens the list. Every item's size hint width must fit the list's viewport, and the
    // list's window must lie inside the screen's available area.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible());
    for (int row = 0; row < list->count(); ++row) {
        const QModelIndex item = view->model()->index(row, 0);
        EXPECT_GE(view->viewport()->width(), view->sizeHintForIndex(item).width())
            << list->itemText(row).toStdString();
    }
    const QRect screen = view->window()->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(view->window()->geometry()));
    // The long name picked is the one stored.
    const int picked = list->findText("Decision-maker Maximiliane von Hohenzollern");
    ASSERT_GE(picked, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(picked, 0)).center());
    // Leaving the name cell for the weight and then posting must store the long name's PersonID
    // with no box shown.
    clickCell(grid, ContributionPage::kWeightColumn, 0);
    QTest::mouseClick(contribution()->navigator->button(DBNavigator::Post), Qt::LeftButton);
    EXPECT_EQ(boxes(), std::vector<Shown>());
    EXPECT_EQ(db.scalar("SELECT PersonID FROM Business").toLongLong(), longName);
}

// Contacts are saved and read again on the Contacts page many times for each showing of
// this page: the Person Name list is made when the page is shown, with the contacts as
// they stand then.
TEST_F(OpportunityPagesTest, ThePersonListIsMadeWhenThePageIsShown) {
    addOpportunity();
    addRole(ann, 50);
    // The People page is in front, so the contribution page stays hidden and its Person Name list
    // stays empty. It stays empty even after the contacts are read again.
    showPage(Workspace::PeoplePage);
    auto* cells = qobject_cast<GridDelegate*>(buyingCentre()->itemDelegate());
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->pickList(0), QStringList()) << "not made while the page is hidden";

    db.insert("People", {{"CompanyID", 1}, {"Name", "Dora Dunn"}});
    data->PeopleTable->refresh();
    EXPECT_EQ(cells->pickList(0), QStringList()) << "nor when the contacts are read again";

    // Showing the page builds the list from the contacts at that moment, in name order with Dora
    // included. The cell's drop-down offers the same four.
    form->choosePages(Workspace::ContributionPage);
    ASSERT_TRUE(contribution()->isVisible());
    const QStringList everyone{"Ann Archer", "Bob Baker", "Cid Carter", "Dora Dunn"};
    EXPECT_EQ(cells->pickList(0), everyone);
    clickCell(buyingCentre(), 0, 0);
    auto* list =
        qobject_cast<QComboBox*>(buyingCentre()->indexWidget(buyingCentre()->model()->index(0, 0)));
    ASSERT_NE(list, nullptr);
    QStringList offered;
    for (int i = 0; i < list->count(); ++i)
        offered << list->itemText(i);
    EXPECT_EQ(offered, everyone);

    // While the page is shown, a contact read again is offered at once.
    db.insert("People", {{"CompanyID", 1}, {"Name", "Eve Ellis"}});
    data->PeopleTable->refresh();
    EXPECT_EQ(cells->pickList(0), everyone + QStringList{"Eve Ellis"});
}

// Entering a Person Name cell must not fill a new drop-down with every contact: each
// cell's drop-down shows the one list the column keeps.
TEST_F(OpportunityPagesTest, PersonNameCellsShareTheColumnsList) {
    addOpportunity();
    addRole(ann, 50);
    addRole(bob, 30);
    showPage(Workspace::ContributionPage);
    DBGrid* grid = buyingCentre();
    // The editor a row's name cell holds, or null when that cell has none open.
    auto listAt = [grid](int row) {
        return qobject_cast<QComboBox*>(grid->indexWidget(grid->model()->index(row, 0)));
    };
    clickCell(grid, 0, 0);
    ASSERT_NE(listAt(0), nullptr);
    // QPointer turns null if the list model is deleted. The ASSERT below catches that case before
    // the model pointers are compared.
    const QPointer<QAbstractItemModel> values = listAt(0)->model();
    clickCell(grid, 0, 1);
    QComboBox* second = listAt(1);
    ASSERT_NE(second, nullptr);
    // Entering row 1 closes row 0's drop-down. The new drop-down must use the very same model,
    // holding Ann, Bob and Cid. Its current entry is Bob's, at index 1.
    EXPECT_EQ(listAt(0), nullptr) << "the first cell's drop-down closed";
    ASSERT_FALSE(values.isNull());
    EXPECT_EQ(second->model(), values.data());
    EXPECT_EQ(second->count(), 3);
    EXPECT_EQ(second->currentText(), QStringLiteral("Bob Baker"));
    EXPECT_EQ(second->currentIndex(), 1) << "the cell's contact is the entry picked";
}

// Two contacts named Daniel Moore, one in each company; the first is in the buying
// centre, in the row under Ann's.
class NamesakesTest : public OpportunityPagesTest {
protected:
    // moore is in company 1 and in the buying centre; otherMoore is in Beta Ltd and is not.
    qint64 moore = 0, otherMoore = 0;

    void showNamesakes() {
        addOpportunity();
        const qint64 beta = db.insert("Companies", {{"Name", "Beta Ltd"}});
        moore = db.insert("People", {{"CompanyID", 1}, {"Name", "Daniel Moore"}});
        otherMoore = db.insert("People", {{"CompanyID", beta}, {"Name", "Daniel Moore"}});
        addRole(ann, 50);
        addRole(moore, 30);
        showPage(Workspace::ContributionPage);
    }
    // Opens the person editor in row 0, Ann's row with weight 50. EXPECT_NE is used because
    // gtest's ASSERT macros return void and cannot be used in a function that returns a value.
    QComboBox* personList() {
        clickCell(buyingCentre(), 0, 0);
        auto* list = qobject_cast<QComboBox*>(
            buyingCentre()->indexWidget(buyingCentre()->model()->index(0, 0)));
        EXPECT_NE(list, nullptr);
        return list;
    }
    // Leaves the cell for the row's Weight and saves the row with the navigator.
    void leaveCellAndSave() {
        clickCell(buyingCentre(), ContributionPage::kWeightColumn, 0);
        QTest::mouseClick(contribution()->navigator->button(DBNavigator::Post), Qt::LeftButton);
    }
    // Rows are told apart by weight: 50 is the row first saved for Ann, and 30 is moore's.
    QVariant storedPerson(int weight) {
        return db.scalar("SELECT PersonID FROM Business WHERE SPWeight = ?", {weight});
    }
};

// Names shared by two contacts appear with their company in parentheses, and unique names appear
// bare. The entries are sorted by the text shown.
TEST_F(NamesakesTest, EachContactIsOneEntryOfTheListAndThePickedOneIsStored) {
    showNamesakes();
    QComboBox* list = personList();
    ASSERT_NE(list, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(list->view()->isVisible());
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    EXPECT_EQ(entries, QStringList({"Ann Archer", "Bob Baker", "Cid Carter",
                                    "Daniel Moore (Beta Ltd)", "Daniel Moore (My company)"}));
    const int other = list->findText("Daniel Moore (Beta Ltd)");
    ASSERT_GE(other, 0);
    QAbstractItemView* view = list->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(other, 0)).center());
    // Picking Beta Ltd's Daniel Moore for row 0 must store otherMoore there and leave moore at 30.
    // The grid shows each row's name and company in separate columns.
    leaveCellAndSave();

    EXPECT_EQ(boxes(), std::vector<Shown>());
    EXPECT_EQ(storedPerson(50).toLongLong(), otherMoore);
    EXPECT_EQ(storedPerson(30).toLongLong(), moore);
    const QList<QStringList> shown = shownGrid(*buyingCentre());
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[1].mid(0, 2), QStringList({"Daniel Moore", "Beta Ltd"}));
    EXPECT_EQ(shown[2].mid(0, 2), QStringList({"Daniel Moore", "My company"}));
}

// The list of contacts is made when the page is shown: a contact saved while another
// page was in front, or while this one is, can be picked and typed.
TEST_F(NamesakesTest, ThePersonListHoldsContactsSavedBeforeAndWhileThePageIsShown) {
    addOpportunity();
    addRole(ann, 50);
    showPage(Workspace::PeoplePage);
    // Posts a contact through PeopleCompanyDet, the way the Contacts page would, and returns its
    // new PersonID.
    auto saveContact = [&](const char* name) {
        DataSet& people = *data->PeopleCompanyDet;
        people.insert();
        people.setValue("Name", name);
        people.post();
        return people.integer("PersonID");
    };
    // Zoe is saved while the People page is in front. Yves and both Daniel Moores are saved after
    // the contribution page is shown, and all must appear in the list.
    const qint64 zoe = saveContact("Zoe Zimmer");
    form->choosePages(Workspace::ContributionPage);
    ASSERT_TRUE(contribution()->isVisible());
    saveContact("Yves Young");
    // The other Daniel Moore makes both names entries with their companies.
    const qint64 beta = db.insert("Companies", {{"Name", "Beta Ltd"}});
    data->CompaniesTable->refresh();
    saveContact("Daniel Moore");
    DataSet& people = *data->PeopleCompanyDet;
    people.insert();
    people.setValue("Name", "Daniel Moore");
    people.setValue("CompanyID", beta);
    people.post();

    QComboBox* list = personList();
    ASSERT_NE(list, nullptr);
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    EXPECT_EQ(entries,
              QStringList({"Ann Archer", "Bob Baker", "Cid Carter", "Daniel Moore (Beta Ltd)",
                           "Daniel Moore (My company)", "Yves Young", "Zoe Zimmer"}));
    // The row under Ann's names the contact typed.
    QTest::mouseClick(contribution()->navigator->button(DBNavigator::Insert), Qt::LeftButton);
    ASSERT_TRUE(buyingCentre()->gridModel()->setData(buyingCentre()->gridModel()->index(1, 0),
                                                     QString("Zoe Zimmer")));
    QTest::mouseClick(contribution()->navigator->button(DBNavigator::Post), Qt::LeftButton);
    EXPECT_EQ(boxes(), std::vector<Shown>());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Business WHERE PersonID = ?", {zoe}).toInt(), 1);
}

// typed is the text typed over the name in Ann's row. person is the contact expected in that row
// afterwards; Ann means the row kept its contact.
struct TypedPerson {
    const char* typed;
    const char* message; // "" when the row is saved with `person`
    enum { Ann, Bob, OtherMoore } person;
};

class TypedPersonTest : public NamesakesTest, public ::testing::WithParamInterface<TypedPerson> {};

TEST_P(TypedPersonTest, ATypedNameIsStoredOnlyWhenItNamesOneContact) {
    const TypedPerson& c = GetParam();
    showNamesakes();
    ASSERT_NE(personList(), nullptr);
    // Ctrl+A selects the editor's text, so the keys typed next replace Ann's name rather than add
    // to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.typed));
    leaveCellAndSave();
    if (*c.message)
        EXPECT_EQ(boxes(), std::vector<Shown>({{Kind::Error, QString::fromUtf8(c.message)}}));
    else
        EXPECT_EQ(boxes(), std::vector<Shown>());
    // Indexed by the enum, whose values 0, 1 and 2 match this order.
    const qint64 people[] = {ann, bob, otherMoore};
    EXPECT_EQ(storedPerson(50).toLongLong(), people[c.person]);
}

// The disambiguated form matches with any capitals. A bare name shared by two contacts is refused
// as ambiguous. "(My company)" names the Moore already in the centre and is refused as a
// duplicate. An unknown name is refused. Each refusal shows one error box and keeps Ann.
INSTANTIATE_TEST_SUITE_P(
    Typed, TypedPersonTest,
    ::testing::Values(
        TypedPerson{"Daniel Moore (Beta Ltd)", "", TypedPerson::OtherMoore},
        TypedPerson{"daniel moore (beta ltd)", "", TypedPerson::OtherMoore},
        TypedPerson{"Bob Baker", "", TypedPerson::Bob},
        TypedPerson{"Daniel Moore",
                    "More than one contact is named 'Daniel Moore': pick the one you mean from "
                    "the list.",
                    TypedPerson::Ann},
        TypedPerson{"Daniel Moore (My company)",
                    "This person is already in the buying centre of this subproject.",
                    TypedPerson::Ann},
        TypedPerson{"Nobody", "'Nobody' is not a contact.", TypedPerson::Ann}));

TEST_F(OpportunityPagesTest, TheSubprojectEditorShowsAFoundSubprojectOrNone) {
    addOpportunity();
    const qint64 second = db.insert("SubProjects", {{"ProjectID", project}, {"Name", "Quay"}});
    addRole(ann, 50);
    addHistory(subproject, 2, QDate(2026, 3, 9));
    open();
    SubProjectEditor editor(*data);
    EXPECT_EQ(editor.windowTitle(), "EDSubProjectForm");
    // An id with no subproject returns false. A found one returns true and fills the window.
    EXPECT_FALSE(editor.showSubproject(9999));
    ASSERT_TRUE(editor.showSubproject(second));
    editor.show();
    EXPECT_EQ(editor.nameEdit->text(), "Quay");
    // No history: only the blank row where typing starts one.
    ASSERT_EQ(shownGrid(*editor.historyGrid).size(), 2);
    EXPECT_EQ(shownGrid(*editor.historyGrid)[1], QStringList({"", ""}));
    // For Cranes, the window shows its project, type and company, its one history row (Qualified)
    // and Ann in its persons grid. The name field is read-only, and the first history navigator
    // button has a tooltip starting with History.
    ASSERT_TRUE(editor.showSubproject(subproject));
    EXPECT_EQ(editor.nameEdit->text(), "Cranes");
    EXPECT_EQ(editor.projectEdit->text(), "Harbour");
    EXPECT_EQ(editor.typeEdit->text(), "Product");
    EXPECT_EQ(editor.companyEdit->text(), "My company");
    EXPECT_TRUE(editor.nameEdit->isReadOnly());
    const QList<QStringList> history = shownGrid(*editor.historyGrid);
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[1][1], "Qualified");
    const QList<QStringList> persons = shownGrid(*editor.personsGrid);
    ASSERT_EQ(persons.size(), 2);
    EXPECT_EQ(persons[1][0], "Ann Archer");
    EXPECT_TRUE(editor.historyNavigator->button(DBNavigator::First)
                    ->toolTip()
                    .startsWith(QLatin1String("History")));
    // 0 shows the window where the subprojects stand.
    EXPECT_TRUE(editor.showSubproject(0));
    EXPECT_EQ(editor.nameEdit->text(), "Cranes");
}

} // namespace
} // namespace px
