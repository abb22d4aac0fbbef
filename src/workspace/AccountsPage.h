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
    void setTaxForm(TaxWindow* form) { taxForm_ = form; }
    // The account report; its button is enabled when given.
    void setAccountReport(std::function<void()> report);
    // The page whose Business info steps run when the focus leaves this page.
    void setContactsPage(ContactsPage* contacts) { contacts_ = contacts; }

    RecordToolBar* ToolBar = nullptr;
    QLineEdit* Edit2 = nullptr;                 // "Search by name"
    DBEdit* AccountNameEdit = nullptr;          // "Account name (required)"
    DBEdit* WebPageEdit = nullptr;              // "Web site"
    QPushButton* GoToUrlButton = nullptr;       // "Go to URL"
    QPushButton* DatabaseUsageButton = nullptr; // "Database Usage"
    DBGrid* DBGrid4 = nullptr;                  // related files
    DBNavigator* DBNavigator4 = nullptr;

    // Handlers, named as the behaviour names them.
    void TabAccountsShow();
    void TabAccountsExit();
    void Edit2Change();
    void ToolBarClick(RecordToolBar::Button which);
    void TaxInformationClick();
    void AccountReportClick();
    void GoToUrlClick();
    void DBGrid4EditButtonClick(int column);

private:
    MainDataModule& data_;
    QPointer<MainDataModule> dataAlive_; // the module may end first at shutdown
    DatePicker* picker_ = nullptr;
    TaxWindow* taxForm_ = nullptr;
    std::function<void()> accountReport_;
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
