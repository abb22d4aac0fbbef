#pragma once

#include "PageWindows.h"

#include <QDialog>

class QLabel;
class QTabWidget;

namespace px {

class MainDataModule;
class TaxWindow;
class DatePicker;
class ContactsPage;
class AccountsPage;
class HelpBrowser;
class CompaniesPage;
class ProjectsPage;
class SubProjectsPage;
class ContributionPage;

// The workspace, caption "Files": one long-lived window, always shown modally, with the
// page control MainDataEntry of seven pages of which only Contacts (3) and Accounts (6)
// have tabs.
class Workspace : public QDialog {
    Q_OBJECT
public:
    enum Page {
        CompaniesPage = 0,
        ProjectsPage = 1,
        SubProjectsPage = 2,
        PeoplePage = 3,
        ContributionPage = 4,
        HelpPage = 5,
        AccountsPageIndex = 6
    };

    explicit Workspace(MainDataModule& data, QWidget* parent = nullptr);
    ~Workspace() override;

    // Wiring done once at start-up, after the windows exist.
    void setDatePicker(DatePicker* picker);
    void setTaxWindow(TaxWindow* form);
    void setPageWindows(const PageWindows& windows);
    // The folder of the program file, for help\Help.htm.
    void setProgramFolder(const QString& folder);

    // Chooses the page (and the contacts' sub-page when subPage >= 0) as the main menu
    // does before showing the window: the page-change rules do not run.
    void choosePages(int mainPage, int subPage = -1);

    QTabWidget* pageTabs = nullptr;     // MainDataEntry
    HelpBrowser* helpBrowser = nullptr; // WebBrowser1: the Help page's browser
    QLabel* homePageLabel = nullptr;    // the maker's web address
    QLabel* emailLabel = nullptr;       // the maker's e-mail address
    ContactsPage* contactsPage() const { return contacts_; }
    AccountsPage* accountsPage() const { return accounts_; }
    px::CompaniesPage* companiesPage() const { return companies_; }
    px::ProjectsPage* projectsPage() const { return projects_; }
    px::SubProjectsPage* subProjectsPage() const { return subProjects_; }
    px::ContributionPage* contributionPage() const { return contribution_; }

    // Handlers; each comment gives the handler name it stands for.
    void centreOnScreen();        // FormCreate
    void prepareForShowing();     // FormShow
    void showPageChangeMessage(); // MainDataEntryChange
    void openMakerHomePage();     // HomePageLabelClick
    void mailMaker();             // EmailLabelClick
    // The commands the main window's Tools menu runs on the workspace.
    void openFilters();       // BitBtn8Click: Filters
    void openFollowUp();      // BitBtn7Click: Follow-up
    void runLookupAnalysis(); // BitBtn3Click: Lookup data analysis
    void showHelp();          // SpeedButton13Click: the help window, modeless
    // The imports, each asking for its file first.
    void importContactsFromCsv();         // SpeedButton14Click
    void importContactsFromAddressBook(); // BitBtn1Click
    void importAccountsFromCsv();

protected:
    void showEvent(QShowEvent* event) override;

private:
    MainDataModule& data_;
    ContactsPage* contacts_ = nullptr;
    AccountsPage* accounts_ = nullptr;
    px::CompaniesPage* companies_ = nullptr;
    px::ProjectsPage* projects_ = nullptr;
    px::SubProjectsPage* subProjects_ = nullptr;
    px::ContributionPage* contribution_ = nullptr;
    QString programFolder_;
    PageWindows windows_;
    bool choosing_ = false;
    int lastPage_ = -1;

    QWidget* makeHelpPage();
    QWidget* importParent();
    void pageChanged(int index);
    void runPageShow(int index);
};

} // namespace px
