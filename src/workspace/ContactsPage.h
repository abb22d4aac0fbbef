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

    QTabWidget* contactPages = nullptr; // PageControl2
    QLineEdit* searchEdit = nullptr;    // Edit1: "Search by name"
    DBEdit* nameEdit = nullptr;         // "Name (required)", bound to Name
    RecordToolBar* toolBar = nullptr;   // record toolbar of the page
    DBComboBox* titleBox = nullptr;     // "Title"

    // The sub-pages, and the controls the handlers below work on.
    PersonalInfoTab* personalTab = nullptr;           // TabSheet4
    BusinessInfoTab* businessTab = nullptr;           // TabSheet5
    MarketingInfoTab* marketingTab = nullptr;         // TabSheet6
    DBComboBox* companyCombo = nullptr;               // DBComboBox12: Company
    DBComboBox* prospectingCombo = nullptr;           // DBComboBox4: ProspectingMethod
    DBComboBox* approachCombo = nullptr;              // DBComboBox8: ApproachType
    DBComboBox* innovationCombo = nullptr;            // DBComboBox9: Innovation
    QPlainTextEdit* prospectingDescription = nullptr; // Memo2: prospecting description
    QPlainTextEdit* approachDescription = nullptr;    // Memo6: approach description
    QPlainTextEdit* innovationDescription = nullptr;  // Memo7: innovation description

    // Handlers; each comment gives the handler name it stands for.
    void showContactsPage();     // PeopleTabSheetShow
    void showBusinessInfoPage(); // TabSheet5Show
    // The steps of showBusinessInfoPage; their errors reach the caller.
    void showBusinessInfo();
    void copyPickedAccount(const QString& picked); // DBComboBox12Change
    void describeProspectingMethod();              // DBComboBox4Change
    void describeApproachType();                   // DBComboBox8Change
    void describeInnovation();                     // DBComboBox9Change
    void searchByName();                           // Edit1Change
    // The three descriptions, prospecting, approach and innovation in that order.
    void refreshDescriptions();

    // The record toolbar's buttons (RecordToolBar::Button).
    void recordCommand(int button);
    // "Personality identification" and "Report".
    void identifyPersonality(); // RetailButtonClick
    void showContactReport();   // Button5Click
    // The buttons inside the sub-pages.
    void pickBirthday();        // BirthdayButtonClick
    void pickAnniversary();     // AnniversaryButtonClick
    void sendToEmail1();        // SendEmail1Click
    void sendToEmail2();        // SendEmail2Click
    void sendToBusinessEmail(); // SendBusinessEmailClick
    void openHomePage();        // HomePageButtonClick
    void openBusinessWebPage(); // WebPageButtonClick

private:
    MainDataModule& data_;
    PageWindows windows_;
    QPointer<MainDataModule> dataAlive_;
    DatePicker* picker_ = nullptr;

    QWidget* buildHeader();
    void connectSubPages();
    void focusSearch();
    void pickDate(DBDateBox* box);
};

} // namespace px
