#pragma once

#include "RecordToolBar.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

namespace px {

class MainDataModule;
class TaxWindow;
class DatePicker;
class ContactsPage;
class DBEdit;
class DBGrid;
class DBNavigator;

// The Accounts page (TabAccounts): one account at a time, bound to AccountsTable, with
// its related files (RelatedFilesTable) in a grid, the record toolbar and the search
// box Edit2.
class AccountsPage : public QWidget {
    Q_OBJECT
public:
    explicit AccountsPage(MainDataModule& data, QWidget* parent = nullptr);
    ~AccountsPage() override;

    // Wiring done once at start-up, after the windows exist.
    void setDatePicker(DatePicker* picker) { picker_ = picker; }
    void setTaxWindow(TaxWindow* form) { taxWindow_ = form; }
    // The account report; its button is enabled when given.
    void setAccountReport(std::function<void()> report);
    // The database-usage help window; its button is enabled when given.
    void setDatabaseUsage(std::function<void()> show);
    // The page whose Business info steps run when the focus leaves this page.
    void setContactsPage(ContactsPage* contacts) { contacts_ = contacts; }

    RecordToolBar* toolBar = nullptr;
    QLineEdit* searchEdit = nullptr;            // Edit2: "Search by name"
    DBEdit* accountNameEdit = nullptr;          // "Account name (required)"
    DBEdit* webPageEdit = nullptr;              // "Web site"
    QPushButton* goToUrlButton = nullptr;       // "Go to URL"
    QPushButton* databaseUsageButton = nullptr; // "Database Usage"
    DBGrid* filesGrid = nullptr;                // DBGrid4: related files
    DBNavigator* filesNavigator = nullptr;      // DBNavigator4

    // Handlers; each comment gives the handler name it stands for.
    void showAccountsPage();                         // TabAccountsShow
    void leaveAccountsPage();                        // TabAccountsExit
    void searchByName();                             // Edit2Change
    void recordCommand(RecordToolBar::Button which); // ToolBarClick
    void showTaxInformation();                       // TaxInformationClick
    void previewAccountReport();                     // AccountReportClick
    void openWebPage();                              // GoToUrlClick
    void pickFileCell(int column);                   // DBGrid4EditButtonClick

private:
    MainDataModule& data_;
    QPointer<MainDataModule> dataAlive_; // the module may end first at shutdown
    DatePicker* picker_ = nullptr;
    TaxWindow* taxWindow_ = nullptr;
    std::function<void()> accountReport_;
    std::function<void()> databaseUsage_;
    ContactsPage* contacts_ = nullptr;

    QWidget* makeNameRows();
    QWidget* makeImportanceGroup();
    QWidget* makeManagerGroup();
    QWidget* makeAddressGroup();
    QWidget* makePhoneGroup();
    QWidget* makeCommentsRow();
    QWidget* makeFilesPart();
};

} // namespace px
