// The questionnaire and the two reports reached from the workspace of a started
// Pellucor, over one database file.
#include "ModalWindows.h"
#include "QtPrinters.h"
#include "RecordingViewer.h"
#include "TestDatabase.h"
#include "advice/PersonalityWindow.h"
#include "platform/doubles/FakePlatform.h"
#include "shell/MainWindow.h"
#include "shell/PellucorStartup.h"
#include "workspace/AccountsPage.h"
#include "workspace/ContactsPage.h"
#include "workspace/RecordToolBar.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace px {
namespace {

class PageWindowsTest : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
    TestDatabase db;
    RecordingViewer viewer;
    std::unique_ptr<PellucorStartup> startup;

    void start() {
        // The executable path lies in the test database's folder, and the viewer is handed in so
        // each report is recorded as a caption and a list of printed lines.
        startup = std::make_unique<PellucorStartup>(db.folder() + "Pellucor", &viewer);
        ASSERT_TRUE(startup->start());
    }
    // Ends the started program during teardown, while the viewer, database and fake platform it
    // was built over still exist.
    void TearDown() override { startup.reset(); }
    void click(RecordToolBar* bar, RecordToolBar::Button which) { bar->button(which)->click(); }
    // Returns the lines after the first line equal to the heading, so only what the report prints
    // below it is compared: {"Report", "Suggested Tactics", "- a"} gives {"- a"}. A missing
    // heading gives a one-line marker list instead of an empty one, so a failed comparison shows
    // the heading was absent rather than that nothing followed it.
    QStringList linesAfter(const QStringList& lines, const QString& heading) {
        const qsizetype at = lines.indexOf(heading);
        return at < 0 ? QStringList{QStringLiteral("<no heading>")} : lines.mid(at + 1);
    }
};

TEST_F(PageWindowsTest, TheContactReportPrintsTheTacticsOfTheAnswersGiven) {
    db.exec("INSERT INTO People (PersonID, Name, CompanyID) VALUES (7, 'Ann Lee', (SELECT "
            "MIN(CompanyID) FROM Companies))");
    // Questions 1 to 12 get answer 0 and 13 to 24 get 1 (q = 5 stores 0, q = 18 stores 1), so all
    // 24 questions are answered and the report can choose tactics.
    for (int q = 1; q <= 24; ++q)
        db.exec("INSERT INTO QuestionsMain (PersonID, QuestionID, Answer) VALUES (7, ?, ?)",
                {q, q <= 12 ? 0 : 1}); // less assertive, more responsive: class 4
    start();
    // The fake clock is set after the start and before the click, so the time the report prints is
    // the one read when the report is made.
    fakes.clockFake->current = QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7));
    ContactsPage* page = startup->workspace->contactsPage();
    // A disabled tool button ignores click(), so this guard turns a silently empty viewer into a
    // clear failure.
    ASSERT_TRUE(page->toolBar->button(RecordToolBar::PageCommand2)->isEnabled());

    click(page->toolBar, RecordToolBar::Button::PageCommand2);

    ASSERT_EQ(viewer.captions, QStringList{"Contact Report"});
    const QStringList& lines = viewer.printed.front();
    EXPECT_TRUE(lines.contains("3/14/2026, 9:05:07 AM")) << lines.join('\n').toStdString();
    EXPECT_EQ(linesAfter(lines, "Suggested Tactics"),
              QStringList(
                  {"- Build personal relationships.", "- Give guarantees for product performance.",
                   "- Stress product's benefits in terms of effects on the satisfaction "
                   "of employees.",
                   "- Engage in social conversation.", "- Pay compliments.",
                   "- Discuss personal opinions.", "- Reduce discussion of facts and logic.",
                   "- Use more sitting positions.", "- Use more facial expressions.",
                   "- Use asking mode rather than telling mode.",
                   "- Let customer assume control of the conversation often.",
                   "- Always ask for customer's opinion.", "- Use moderate eye contact.",
                   "- Use moderate vocal intensity."}));
    // A fully answered questionnaire prints without any message box.
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(PageWindowsTest, APrintedNewContactGetsItsQuestionRowsAndThePleaseAnswerLine) {
    db.exec("INSERT INTO People (PersonID, Name, CompanyID) VALUES (8, 'Bo', (SELECT "
            "MIN(CompanyID) FROM Companies))");
    start();
    // The contact has no questionnaire rows before this click; the count below shows that printing
    // the report stores 24 rows for this contact, each with answer -1.
    click(startup->workspace->contactsPage()->toolBar, RecordToolBar::Button::PageCommand2);
    ASSERT_EQ(viewer.printed.size(), 1u);
    EXPECT_EQ(linesAfter(viewer.printed.front(), "Suggested Tactics"),
              QStringList({"No suggested tactics. Please answer all questions in Assertiveness "
                           "and Responsiveness tabs."}));
    EXPECT_EQ(
        db.scalar("SELECT COUNT(*) FROM QuestionsMain WHERE PersonID = 8 AND Answer = -1").toInt(),
        24);
}

TEST_F(PageWindowsTest, PersonalityIdentificationOpensModallyForTheCurrentContact) {
    db.exec("INSERT INTO People (PersonID, Name, CompanyID) VALUES (7, 'Ann Lee', (SELECT "
            "MIN(CompanyID) FROM Companies))");
    start();
    QString shownFor;
    bool modal = false;
    const auto openQuestionnaire = [&] {
        click(startup->workspace->contactsPage()->toolBar, RecordToolBar::Button::PageCommand1);
    };
    // The checks run in the callback while the window is open, and closing it there keeps the
    // questionnaire from staying open after the test.
    duringModal(openQuestionnaire, [&](QWidget* window) {
        modal = window == startup->personalityWindow;
        shownFor = startup->personalityWindow->contactNameEdit->text();
        window->close();
    });
    EXPECT_TRUE(modal);
    EXPECT_EQ(shownFor, "Contact: Ann Lee");
}

TEST_F(PageWindowsTest, TheAccountReportShowsTheCurrentAccount) {
    db.exec("INSERT INTO Accounts (AccountName, AccountCity) VALUES ('Acme', 'Oslo')");
    start();
    AccountsPage* page = startup->workspace->accountsPage();
    // The report is run twice, and each run adds one caption and one list of printed lines; the
    // second list is the one checked.
    click(page->toolBar, RecordToolBar::Button::PageCommand2);
    click(page->toolBar, RecordToolBar::Button::PageCommand2);
    EXPECT_EQ(viewer.captions, QStringList({"Account Report", "Account Report"}));
    ASSERT_EQ(viewer.printed.size(), 2u);
    // The printed line joins the label and its value with a space.
    EXPECT_TRUE(viewer.printed[1].contains("Account Name Acme"))
        << viewer.printed[1].join('\n').toStdString();
}

TEST_F(PageWindowsTest, TheCompaniesReportShowsTheCurrentCompanyWithItsProjects) {
    db.exec("INSERT INTO Projects (ProjectID, CompanyID, Name, Code) VALUES (3, (SELECT "
            "MIN(CompanyID) FROM Companies), 'Cranes', 'P-3')");
    db.exec("INSERT INTO SubProjects (ProjectID, Name, SizeID, SubProjectTypeID) VALUES (3, "
            "'Gantry', 1, 1)");
    start();
    ASSERT_TRUE(startup->workspaceWindows().companiesReport);
    startup->workspaceWindows().companiesReport();
    ASSERT_EQ(viewer.captions, QStringList{"Companies"});
    const QStringList& lines = viewer.printed.front();
    // The first printed line names the current company, the one already in the test database,
    // since the project was added to the lowest CompanyID.
    EXPECT_EQ(lines.first(), "Company My company");
    EXPECT_TRUE(lines.contains("Name Cranes")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Name Gantry")) << lines.join('\n').toStdString();
    // Made for the one preview, not at start-up.
    EXPECT_FALSE(startup->mainWindow->findChild<QObject*>("Companies"));
}

TEST_F(PageWindowsTest, TheSubprojectsReportShowsTheCurrentSubprojectsRoles) {
    db.exec("INSERT INTO People (PersonID, Name, CompanyID) VALUES (7, 'Ann Lee', (SELECT "
            "MIN(CompanyID) FROM Companies))");
    db.exec("INSERT INTO Projects (ProjectID, CompanyID, Name) VALUES (3, (SELECT "
            "MIN(CompanyID) FROM Companies), 'Cranes')");
    db.exec("INSERT INTO SubProjects (SubProjectID, ProjectID, Name, SizeID, SubProjectTypeID) "
            "VALUES (5, 3, 'Gantry', 1, 1)");
    db.exec("INSERT INTO Business (PersonID, SubProjectID, SPDecisionMaker, SPUser, "
            "SPInfluencer, SPPurchaser, SPGateKeeper, SPWeight) VALUES (7, 5, 1, 0, 0, 0, 1, 80)");
    start();
    ASSERT_TRUE(startup->workspaceWindows().subprojectsReport);
    startup->workspaceWindows().subprojectsReport();
    ASSERT_EQ(viewer.captions, QStringList{"Subprojects"});
    const QStringList& lines = viewer.printed.front();
    EXPECT_EQ(lines.first(), "Subproject name Gantry");
    // The Business row sets its first and fifth flags, yet the two True values print first and
    // second, so the report's column order differs from the INSERT's.
    EXPECT_TRUE(lines.contains("Name Ann Lee Weight 80 True True False False False"))
        << lines.join('\n').toStdString();
    // The last line gives each person as name and weight.
    EXPECT_EQ(lines.last(), "Ann Lee: 80");
    EXPECT_FALSE(startup->mainWindow->findChild<QObject*>("Subprojects"));
}

} // namespace
} // namespace px
