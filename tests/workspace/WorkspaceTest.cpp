/*
 * Tests the workspace window: its seven pages and which of them have tabs, its fixed size and
 * centring, the rules that can refuse a page change, what leaving Accounts does to Contacts,
 * closing, the help browser and its links, and whether the Accounts page and its related-files
 * grid fit. Each window is built after open(), on an open data module. The platform fakes supply
 * the screen size, maker settings and date format before a window is built, and they record the
 * message boxes and opened addresses for the checks. choosePages switches pages directly, while
 * clickTab clicks the way a user does.
 */
#include "workspace/Workspace.h"

#include "HelpPages.h"
#include "WorkspaceFixture.h"
#include "controls/DBComboBox.h"
#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/GridDelegate.h"
#include "controls/HelpBrowser.h"
#include "workspace/AccountsPage.h"
#include "workspace/ContactsPage.h"
#include "workspace/PageRules.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace px {
namespace {

using Kind = FakeMessageBoxes::Kind;
using Shown = FakeMessageBoxes::Shown;

class WorkspaceTest : public WorkspaceFixture {
protected:
    std::unique_ptr<Workspace> form;

    void openForm() {
        open();
        form = std::make_unique<Workspace>(*data);
    }
    // The tab widget holding all seven pages, indexed by the Workspace page constants.
    QTabWidget* pages() { return form->pageTabs; }
    // As the user's click on a tab does.
    void clickTab(int index) {
        QTabBar* bar = pages()->tabBar();
        // Clicks the centre of the tab's rectangle, so the change goes through the tab bar's own
        // mouse handling rather than setCurrentIndex.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // True when any message box shown so far had exactly this text, whatever its kind.
    bool said(const char* text) {
        for (const Shown& s : fakes.boxes->shown)
            if (s.text == QLatin1String(text))
                return true;
        return false;
    }
};

// Checks, for all seven pages in order, the object name, caption, tab visibility and icon. It also
// checks that the contacts and accounts page objects sit at their index constants, and that
// neither the pages nor the tab bar take keyboard focus.
TEST_F(WorkspaceTest, SevenPagesOfWhichOnlyContactsAndAccountsHaveTabs) {
    openForm();
    EXPECT_EQ(form->windowTitle(), "Files");
    ASSERT_EQ(pages()->count(), 7);
    const struct {
        const char* name;
        const char* caption;
        bool tab;
    } expected[] = {
        {"CompaniesTabSheet", "Companies", false},
        {"ProjetcsTabSheet", "Projects", false},
        {"SubProjectsTabSheet", "Subprojects", false},
        {"PeopleTabSheet", "Contacts", true},
        {"Contribution", "Contribution", false},
        {"HelpSheet", "Help", false},
        {"TabAccounts", "Accounts", true},
    };
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(pages()->widget(i)->objectName(), expected[i].name);
        EXPECT_EQ(pages()->tabText(i), expected[i].caption);
        EXPECT_EQ(pages()->isTabVisible(i), expected[i].tab) << expected[i].name;
        EXPECT_FALSE(pages()->tabIcon(i).isNull()) << expected[i].name;
    }
    EXPECT_EQ(pages()->widget(Workspace::PeoplePage), form->contactsPage());
    EXPECT_EQ(pages()->widget(Workspace::AccountsPageIndex), form->accountsPage());
    EXPECT_EQ(pages()->tabPosition(), QTabWidget::West);
    EXPECT_EQ(pages()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(pages()->tabBar()->focusPolicy(), Qt::NoFocus);
}

TEST_F(WorkspaceTest, FixedWindowWithOnlyTheCloseBox) {
    openForm();
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
}

// For 1280 wide the left edge is (1280 - 408) / 2 = 436; for 300 wide it is (300 - 408) / 2 = -54,
// because C++ integer division truncates toward zero.
TEST_F(WorkspaceTest, CreatedCentredForItsWidth) {
    const struct { int width, height; } screens[] = {{1280, 1024}, {1025, 769}, {300, 201}};
    open();
    for (const auto& s : screens) {
        fakes.screenFake->pixelWidth = s.width;
        fakes.screenFake->pixelHeight = s.height;
        // Never shown, so the position checked is the one set when the window is constructed.
        Workspace created(*data);
        // Halves rounded toward zero, also when the window is taller than the screen.
        EXPECT_EQ(created.pos(),
                  QPoint((s.width - 408) / 2, (s.height - (created.height() + 25)) / 2))
            << s.width << "x" << s.height;
    }
}

TEST_F(WorkspaceTest, Is408PixelsWideOnEveryShow) {
    openForm();
    form->show();
    EXPECT_EQ(form->width(), 408);
    form->hide();
    // A different fixed width set while the window is hidden must be replaced by 408 on the next
    // show.
    form->setFixedWidth(500);
    form->show();
    EXPECT_EQ(form->width(), 408);
}

// With no company at all, choosing Accounts and then Contacts with inner page 2 raises no message;
// an inner index of -1 leaves that page at 2.
TEST_F(WorkspaceTest, ChoosingPagesRunsNoRule) {
    db.exec("DELETE FROM Companies");
    openForm();
    form->choosePages(Workspace::AccountsPageIndex);
    form->choosePages(Workspace::PeoplePage, 2);
    EXPECT_EQ(pages()->currentIndex(), Workspace::PeoplePage);
    EXPECT_EQ(form->contactsPage()->contactPages->currentIndex(), 2);
    form->choosePages(Workspace::PeoplePage, -1);
    EXPECT_EQ(form->contactsPage()->contactPages->currentIndex(), 2);
    form->show();
    EXPECT_FALSE(said("Please, Select company first."));
}

TEST_F(WorkspaceTest, ContactsTabWithoutACompanySaysSoAndStays) {
    db.exec("DELETE FROM Companies");
    openForm();
    form->choosePages(Workspace::AccountsPageIndex);
    form->show();
    // Cleared so that only messages caused by the click are counted.
    fakes.boxes->shown.clear();
    clickTab(Workspace::PeoplePage);
    EXPECT_EQ(pages()->currentIndex(), Workspace::PeoplePage);
    // Exactly one message is shown, yet the Contacts page is still the current page.
    EXPECT_TRUE(std::count(fakes.boxes->shown.begin(), fakes.boxes->shown.end(),
                           Shown{Kind::Plain, "Please, Select company first."}) == 1);
}

TEST_F(WorkspaceTest, TabsBetweenContactsAndAccountsWithACompanySayNothingOfCompanies) {
    openForm();
    form->choosePages(Workspace::AccountsPageIndex);
    form->show();
    clickTab(Workspace::PeoplePage);
    clickTab(Workspace::AccountsPageIndex);
    EXPECT_EQ(pages()->currentIndex(), Workspace::AccountsPageIndex);
    EXPECT_FALSE(said("Please, Select company first."));
}

// Each case either moves to the first company or starts inserting one that has no key yet, then
// asks pageChangeMessage for the text of its page, where empty means no objection. Here, with no
// project or subproject rows, Subprojects and Contribution object even with a company, and
// Accounts objects even without one.
TEST_F(WorkspaceTest, PageChangeRules) {
    const struct {
        bool company;
        int page;
        const char* message;
    } cases[] = {
        {true, Workspace::CompaniesPage, ""},
        {true, Workspace::ProjectsPage, ""},
        {false, Workspace::ProjectsPage, "Please, Select company first."},
        {true, Workspace::SubProjectsPage, "Please, Select company and then project."},
        {true, Workspace::PeoplePage, ""},
        {false, Workspace::PeoplePage, "Please, Select company first."},
        {true, Workspace::ContributionPage, "Please, Select subproject first."},
        {true, Workspace::HelpPage, ""},
        {false, Workspace::AccountsPageIndex, ""},
    };
    open();
    for (const auto& c : cases) {
        if (c.company)
            data->CompaniesTable->first();
        else
            data->CompaniesTable->insert(); // a company without its key yet
        EXPECT_EQ(pageChangeMessage(*data, c.page), QLatin1String(c.message)) << c.page;
        // Undoes the insert made for the no-company cases before the next case.
        data->CompaniesTable->cancel();
    }
}

// With a project under company 1 and a subproject under project 1, both deeper rules return no
// message.
TEST_F(WorkspaceTest, ProjectAndSubprojectKeysSatisfyTheirRules) {
    db.exec("INSERT INTO Projects (CompanyID, Name) VALUES (1, 'Roll-out')");
    db.exec("INSERT INTO SubProjects (ProjectID, Name) VALUES (1, 'Phase 1')");
    open();
    EXPECT_EQ(pageChangeMessage(*data, Workspace::SubProjectsPage), "");
    EXPECT_EQ(pageChangeMessage(*data, Workspace::ContributionPage), "");
}

TEST_F(WorkspaceTest, ShowingAccountsFocusesItsSearchBox) {
    openForm();
    form->choosePages(Workspace::AccountsPageIndex);
    form->show();
    EXPECT_EQ(form->focusWidget(), form->accountsPage()->searchEdit);
}

// Two accounts and a contact of company 1 exist; clicking from Accounts to Contacts must fill the
// contacts page's company combo with both account names.
TEST_F(WorkspaceTest, LeavingAccountsRebuildsTheContactsCompanyList) {
    addAccounts({"Acme", "Borealis"});
    db.exec("INSERT INTO People (CompanyID, Name) VALUES (1, 'Ann')");
    openForm();
    form->choosePages(Workspace::AccountsPageIndex);
    form->show();
    ASSERT_NE(form->contactsPage()->companyCombo, nullptr);
    clickTab(Workspace::PeoplePage);
    const QStringList items = form->contactsPage()->companyCombo->items();
    EXPECT_TRUE(items.contains("Acme"));
    EXPECT_TRUE(items.contains("Borealis"));
}

// A Language value of 51 characters exceeds the 50 allowed, so the save attempted on leaving
// Accounts fails. The database's message is shown exactly once as an error, and the contact stays
// in Edit with all 51 characters kept.
TEST_F(WorkspaceTest, LeavingAccountsShowsWhyTheContactCouldNotBeSaved) {
    addAccounts({"Acme"});
    db.exec("INSERT INTO People (CompanyID, Name) VALUES (1, 'Ann')");
    openForm();
    form->choosePages(Workspace::AccountsPageIndex);
    form->show();
    // A contact whose save the database refuses when the steps try to save it.
    data->PeopleCompanyDet->edit();
    data->PeopleCompanyDet->setValue("Language", QString(51, QLatin1Char('x')));
    fakes.boxes->shown.clear();
    clickTab(Workspace::PeoplePage);
    EXPECT_EQ(fakes.boxes->shown, (std::vector<FakeMessageBoxes::Shown>{
                                      {FakeMessageBoxes::Kind::Error,
                                       "The text for field 'Language' is too long: 51 characters, "
                                       "at most 50 are allowed."}}));
    EXPECT_EQ(data->PeopleCompanyDet->state(), DataSetState::Edit);
    EXPECT_EQ(data->PeopleCompanyDet->text("Language").size(), 51);
}

TEST_F(WorkspaceTest, ChoosingAnotherPageForAHiddenWindowIsNotLeavingAccounts) {
    addAccounts({"Acme"});
    db.exec("INSERT INTO People (CompanyID, Name) VALUES (1, 'Ann')");
    openForm();
    form->choosePages(Workspace::AccountsPageIndex);
    form->show();
    // Hidden first, so the following choosePages does not count as leaving Accounts: the combo
    // stays empty and the contact stays in Browse.
    form->hide();
    form->choosePages(Workspace::PeoplePage, 0);
    EXPECT_TRUE(form->contactsPage()->companyCombo->items().isEmpty());
    EXPECT_EQ(data->PeopleCompanyDet->state(), DataSetState::Browse);
}

TEST_F(WorkspaceTest, ClosingOnlyHidesAndKeepsTheAccountInEditing) {
    addAccounts({"Acme"});
    openForm();
    form->choosePages(Workspace::AccountsPageIndex);
    form->show();
    typeAtEnd(form->accountsPage()->accountNameEdit, " Inc");
    // Closing only hides: the buffer holds Acme Inc, the database still holds Acme, and the table
    // stays open.
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(data->AccountsTable->state(), DataSetState::Edit);
    EXPECT_EQ(data->AccountsTable->text("AccountName"), "Acme Inc");
    EXPECT_EQ(db.scalar("SELECT AccountName FROM Accounts").toString(), "Acme");
    EXPECT_TRUE(data->AccountsTable->active());
}

TEST_F(WorkspaceTest, EveryShowPointsTheBrowserAtTheHelpFile) {
    // Writes Help.htm and other.htm under a help folder in a temporary directory that is removed
    // when the test ends.
    QTemporaryDir folder;
    QDir(folder.path()).mkpath("help");
    QFile page(folder.filePath("help/Help.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><p>Welcome to the help</p><a href=\"other.htm\">x</a></body></html>");
    page.close();
    QFile other(folder.filePath("help/other.htm"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("<html><body><p>Another page</p></body></html>");
    other.close();

    openForm();
    form->setProgramFolder(folder.path());
    const QUrl help = QUrl::fromLocalFile(folder.filePath("help/Help.htm"));
    form->show();
    EXPECT_EQ(form->helpBrowser->source(), help);
    EXPECT_TRUE(form->helpBrowser->toPlainText().contains("Welcome to the help"));

    // Emitted as a click on a link in the browser would do; the other page is then loaded inside
    // the browser.
    emit form->helpBrowser->anchorClicked(QUrl::fromLocalFile(folder.filePath("help/other.htm")));
    EXPECT_TRUE(form->helpBrowser->toPlainText().contains("Another page"));
    form->hide();
    // A fresh show must return the browser to Help.htm even though other.htm was being shown.
    form->show();
    EXPECT_EQ(form->helpBrowser->source(), help);
}

// Web addresses, to the maker or elsewhere, with or without a path or trailing slash, go to the
// shell and leave the browser on Help.htm; a relative link opens inside the browser.
TEST_F(WorkspaceTest, WebAddressesGoToTheDesktopAndHelpPagesOpenInside) {
    QTemporaryDir folder;
    const struct {
        const char* text;
        const char* href;
        bool toDesktop;
    } cases[] = {
        {"The maker's root", "https://www.orrindale.com/", true},
        {"The maker without a slash", "https://www.orrindale.com", true},
        {"A page of the maker's site", "https://www.orrindale.com/products.htm", true},
        {"Another site", "https://www.example.com/", true},
        {"Another help page", "other.htm", false},
    };
    QString links;
    for (const auto& c : cases)
        links += helpLink(QString::fromLatin1(c.href), QString::fromLatin1(c.text));
    ASSERT_TRUE(writeHelpPage(folder.path(), "Help.htm", "Welcome to the help", links));
    ASSERT_TRUE(writeHelpPage(folder.path(), "other.htm", "Another page"));
    const QUrl help = QUrl::fromLocalFile(folder.filePath("help/Help.htm"));
    openForm();
    form->setProgramFolder(folder.path());
    form->choosePages(Workspace::HelpPage);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fakes.shell->opened.clear();
        // Showing again before each click resets the browser to Help.htm, so every case starts
        // from the same page.
        form->show();
        ASSERT_EQ(form->helpBrowser->source(), help);
        ASSERT_TRUE(clickText(form->helpBrowser, QString::fromLatin1(c.text)));
        std::vector<FakeShell::Call> opened;
        if (c.toDesktop)
            opened.push_back({FakeShell::What::Url, c.href, {}});
        EXPECT_EQ(fakes.shell->opened, opened);
        EXPECT_EQ(form->helpBrowser->source(),
                  c.toDesktop ? help : QUrl::fromLocalFile(folder.filePath("help/other.htm")));
        form->hide();
    }
}

// No program folder is set here; an external address still goes to the shell, and the browser's
// source does not move.
TEST_F(WorkspaceTest, AClickedMakerLinkLeavesTheBrowserWhereItWas) {
    openForm();
    form->show();
    const QUrl before = form->helpBrowser->source();
    emit form->helpBrowser->anchorClicked(QUrl("https://www.orrindale.com/"));
    EXPECT_EQ(form->helpBrowser->source(), before);
    ASSERT_EQ(fakes.shell->opened.size(), 1u);
    EXPECT_EQ(fakes.shell->opened[0].target, "https://www.orrindale.com/");
}

// The addresses come from the settings fake; the labels show them, and each activated link is
// handed to the shell as given, including the mailto form.
TEST_F(WorkspaceTest, HelpLabelsOpenTheMakersAddresses) {
    fakes.settingsFake->makerHome = "https://www.maker.example/";
    fakes.settingsFake->makerMail = "sales@maker.example";
    openForm();
    EXPECT_TRUE(form->homePageLabel->text().contains("https://www.maker.example/"));
    EXPECT_TRUE(form->emailLabel->text().contains("sales@maker.example"));
    emit form->homePageLabel->linkActivated(QStringLiteral("https://www.maker.example/"));
    emit form->emailLabel->linkActivated(QStringLiteral("mailto:sales@maker.example"));
    EXPECT_EQ(fakes.shell->opened, (std::vector<FakeShell::Call>{
                                       {FakeShell::What::Url, "https://www.maker.example/", {}},
                                       {FakeShell::What::Url, "mailto:sales@maker.example", {}}}));
}

// Every visible child of the Accounts page must lie inside the window, and labels, captioned
// buttons and group boxes must be at least as wide as their size hints.
TEST_F(WorkspaceTest, TheAccountsPageFitsTheWindow) {
    openForm();
    form->choosePages(Workspace::AccountsPageIndex);
    form->show();
    QWidget* page = form->accountsPage();
    const QRect window = form->rect();
    for (QWidget* child : page->findChildren<QWidget*>()) {
        if (!child->isVisible() || child->isWindow())
            continue;
        const QRect inWindow(child->mapTo(form.get(), QPoint(0, 0)), child->size());
        EXPECT_TRUE(window.contains(inWindow))
            << child->objectName().toStdString() << " " << child->metaObject()->className();
    }
    // No caption is cut.
    for (QLabel* label : page->findChildren<QLabel*>())
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty())
            continue; // the toolbar's and navigator's picture buttons
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    }
    for (QGroupBox* box : page->findChildren<QGroupBox*>())
        EXPECT_GE(box->width(), box->minimumSizeHint().width()) << box->title().toStdString();
}

// For each date format, the related-files columns must fit the grid's viewport with no horizontal
// scroll range, and the first column must hold the whole date plus its button. Every header title
// must fit too, except when the date carries a time.
TEST_F(WorkspaceTest, RelatedFilesColumnsFitTheShownAccountsPage) {
    const struct {
        const char* format; // empty: the United States format
        double stored;      // days since 30 December 1899
        const char* date;
        bool roomForTitles; // a date with its time leaves too little for every title
    } cases[] = {
        {"", 46022, "12/31/2025", true},
        {"d MMM yyyy", 46022, "31 Dec 2025", true},
        {"", 46022.5625, "12/31/2025 1:30:00 PM", false},
    };
    addAccounts({"Acme"});
    // A path and a description longer than their columns.
    db.exec("INSERT INTO RelatedFiles (AccountID, FilePath, OPENFILE, FileDescription) "
            "VALUES (1, '/home/sales/offers/acme-2025.pdf', 'OPEN FILE', "
            "'Offer for the roll-out of the second warehouse')");
    open();
    for (const auto& c : cases) {
        // The stored value is a day count, and a fraction of .5625 is 13.5 hours, which is why the
        // third case shows 1:30:00 PM.
        db.exec("UPDATE RelatedFiles SET Date = ?", {c.stored});
        data->RelatedFilesTable->refresh();
        // An empty format resets the override so the grid falls back to its default date format.
        if (*c.format)
            fakes.regionalFake->shortDateFormatOverride = QString::fromLatin1(c.format);
        else
            fakes.regionalFake->shortDateFormatOverride.reset();
        // Built anew for each case, after that case's data and date format are set.
        Workspace shown(*data);
        shown.choosePages(Workspace::AccountsPageIndex);
        shown.show();
        // Lets pending layout and resize events run before any widths are measured.
        QApplication::processEvents();
        DBGrid* grid = shown.accountsPage()->filesGrid;
        ASSERT_EQ(grid->model()->rowCount(), 1);
        ASSERT_EQ(grid->model()->index(0, 0).data().toString(), c.date);
        int sum = 0;
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            sum += grid->columnWidth(column);
        EXPECT_LE(sum, grid->viewport()->width()) << c.date;
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << c.date;
        // The date and the "..." button beside it, each in full.
        const int button =
            GridDelegate::buttonRect(grid->visualRect(grid->model()->index(0, 0))).width();
        EXPECT_GE(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(c.date) + button)
            << c.date;
        if (c.roomForTitles) {
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                EXPECT_GE(grid->columnWidth(column),
                          grid->horizontalHeader()->sectionSizeHint(column))
                    << column;
        }
    }
}

} // namespace
} // namespace px
