#pragma once

#include "PageWindows.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLineEdit;
class QTabWidget;
class QPlainTextEdit;

namespace px {

class MainDataModule;
class DatePicker;
class RecordToolBar;
class DBEdit;
class DBComboBox;
class DBDateBox;
class PersonalInfoTab;
class BusinessInfoTab;
class MarketingInfoTab;

// The Contacts page (PeopleTabSheet): the contact's name and title over the sub-pages
// "Personal info", "Business info" and "Marketing info" (PageControl2), the record
// toolbar and the search box Edit1. Every control is bound to PeopleCompanyDet.
class ContactsPage : public QWidget {
    Q_OBJECT
public:
    ContactsPage(MainDataModule& data, QWidget* parent = nullptr);
    ~ContactsPage() override;

    void setDatePicker(DatePicker* picker) { picker_ = picker; }
    // The questionnaire and the contact report; their buttons are enabled when given.
    void setPageWindows(const PageWindows& windows);
    // Runs each time the page is shown, before anything else; its failures are not
    // reported (the contacts import asks again and reports them itself).
    void setOutlookProbe(std::function<void()> probe) { outlookProbe_ = std::move(probe); }

    QTabWidget* PageControl2 = nullptr;
    QLineEdit* Edit1 = nullptr;       // "Search by name"
    DBEdit* NameEdit = nullptr;       // "Name (required)", bound to Name
    RecordToolBar* ToolBar = nullptr; // record toolbar of the page
    DBComboBox* TitleBox = nullptr;   // "Title"

    // The sub-pages, and the controls the handlers below work on.
    PersonalInfoTab* TabSheet4 = nullptr;
    BusinessInfoTab* TabSheet5 = nullptr;
    MarketingInfoTab* TabSheet6 = nullptr;
    DBComboBox* DBComboBox12 = nullptr; // Company
    DBComboBox* DBComboBox4 = nullptr;  // ProspectingMethod
    DBComboBox* DBComboBox8 = nullptr;  // ApproachType
    DBComboBox* DBComboBox9 = nullptr;  // Innovation
    QPlainTextEdit* Memo2 = nullptr;    // prospecting description
    QPlainTextEdit* Memo6 = nullptr;    // approach description
    QPlainTextEdit* Memo7 = nullptr;    // innovation description

    // Handlers, named as the behaviour names them.
    void PeopleTabSheetShow();
    void TabSheet5Show();
    // The steps of TabSheet5Show; their errors reach the caller.
    void showBusinessInfo();
    void DBComboBox12Change(const QString& picked);
    void DBComboBox4Change();
    void DBComboBox8Change();
    void DBComboBox9Change();
    void Edit1Change();
    // The three descriptions, prospecting, approach and innovation in that order.
    void refreshDescriptions();

    // The record toolbar's buttons (RecordToolBar::Button).
    void recordCommand(int button);
    // "Personality identification" and "Report".
    void RetailButtonClick();
    void Button5Click();
    // The buttons inside the sub-pages.
    void BirthdayButtonClick();
    void AnniversaryButtonClick();
    void SendEmail1Click();
    void SendEmail2Click();
    void SendBusinessEmailClick();
    void HomePageButtonClick();
    void WebPageButtonClick();

private:
    MainDataModule& data_;
    PageWindows windows_;
    QPointer<MainDataModule> dataAlive_;
    DatePicker* picker_ = nullptr;
    std::function<void()> outlookProbe_;

    QWidget* buildHeader();
    void connectSubPages();
    void focusSearch();
    void pickDate(DBDateBox* box);
};

} // namespace px
