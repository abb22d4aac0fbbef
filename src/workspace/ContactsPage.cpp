/*
 * Builds the Contacts page: a record toolbar, a header with the title, name and search boxes, and
 * three tabs, all bound to PeopleCompanyDS. recordCommand handles toolbar clicks. It runs each
 * data-set operation under runUserAction and, on success, redoes the three marketing descriptions
 * and usually puts focus back in the search box. The constructor registers the name box with the
 * data module for save checks. The destructor clears that registration only while the module still
 * exists, which a QPointer tracks. The Business info tab fills its Company list through
 * CompanyBoxList, which holds the names back until they are read or the list is destroyed.
 */
#include "ContactsPage.h"

#include "BusinessInfoTab.h"
#include "CommandErrors.h"
#include "ContactAccountLink.h"
#include "ContactFormParts.h"
#include "ContactLinks.h"
#include "ContactSearch.h"
#include "MarketingDescriptions.h"
#include "MarketingInfoTab.h"
#include "PersonalInfoTab.h"
#include "RecordCommands.h"
#include "RecordToolBar.h"
#include "controls/DBComboBox.h"
#include "controls/DBDateBox.h"
#include "controls/DBEdit.h"
#include "controls/DatePicker.h"
#include "data/MainDataModule.h"
#include "data/ValueLists.h"
#include "platform/Platform.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace px {

namespace {

// The Company box as the Business info steps fill it. The names are handed to the box
// in one go when it is read or the steps end, so that refilling the list does not cost
// one rebuild of the box per account.
class CompanyBoxList final : public ContactAccountLink::CompanyList {
public:
    explicit CompanyBoxList(DBComboBox* box) : box_(box) {}
    // Destruction pushes any pending names, so a list that is filled but never read still reaches
    // the box.
    ~CompanyBoxList() override { flush(); }
    void clear() override {
        names_.clear();
        dirty_ = true;
    }
    void add(const QString& accountName) override {
        names_ << accountName;
        dirty_ = true;
    }
    // Flushes first, so the shown text matches the latest names and not the list from before the
    // steps.
    QString shownText() const override {
        flush();
        return box_->shownText();
    }

private:
    DBComboBox* box_;
    QStringList names_;
    // Mutable so that the const shownText can flush; it is set by every clear and add until the
    // names are pushed.
    mutable bool dirty_ = false;
    void flush() const {
        if (dirty_)
            box_->setItems(names_);
        dirty_ = false;
    }
};

// Builds the memo text from the box's items, a list of descriptions and the box's shown text; used
// by each of the three marketing pairs.
void describe(QPlainTextEdit* memo, DBComboBox* box, const QStringList& descriptions) {
    // Setting a text lays the memo out again, even the same text.
    const QString text = descriptions::describe(box->items(), descriptions, box->shownText());
    if (memo->toPlainText() != text)
        memo->setPlainText(text);
}

} // namespace

// dataAlive_ watches the module so that the destructor can tell whether it still exists.
ContactsPage::ContactsPage(MainDataModule& data, QWidget* parent)
    : QWidget(parent), data_(data), dataAlive_(&data) {
    setObjectName(QStringLiteral("PeopleTabSheet"));
    DataSource* source = data_.PeopleCompanyDS;

    toolBar = new RecordToolBar(
        QStringLiteral("ContactsToolBar"),
        {QStringLiteral("NewRecordButton"), QStringLiteral("DeleteRecordButton"),
         QStringLiteral("DeleteAllRecordsButton"), QStringLiteral("SaveRecordButton"),
         QStringLiteral("DiscardChangesButton"), QStringLiteral("RefreshButton"),
         QStringLiteral("RetailButton"), QStringLiteral("Button5"),
         QStringLiteral("FirstRecordButton"), QStringLiteral("PriorRecordButton"),
         QStringLiteral("NextRecordButton"), QStringLiteral("LastRecordButton")},
        QStringLiteral("Personality identification"), QStringLiteral("Report"));
    // Empty windows disable the two page commands until the owner supplies them.
    setPageWindows({});
    // The toolbar reports a button, and recordCommand maps the number back to
    // RecordToolBar::Button.
    connect(toolBar, &RecordToolBar::clicked, this,
            [this](RecordToolBar::Button which) { recordCommand(which); });

    contactPages = new QTabWidget;
    contactPages->setObjectName(QStringLiteral("PageControl2"));
    contactPages->setTabPosition(QTabWidget::North);
    contactPages->setDocumentMode(true);
    contactPages->setUsesScrollButtons(true);
    contactPages->setIconSize(QSize(14, 14));
    // The three tabs share the narrow page: their captions are set like the group titles.
    QFont tabFont = contactPages->tabBar()->font();
    // One point smaller than the tab bar's default; for example, 9 pt becomes 8 pt.
    tabFont.setPointSizeF(tabFont.pointSizeF() - 1);
    contactPages->tabBar()->setFont(tabFont);
    // All three tabs bind to the same source, so they show fields of the one current contact.
    personalTab = new PersonalInfoTab(source);
    businessTab = new BusinessInfoTab(source);
    marketingTab = new MarketingInfoTab(source);
    contactPages->addTab(personalTab, style()->standardIcon(QStyle::SP_DirHomeIcon),
                         QStringLiteral("Personal info"));
    contactPages->addTab(businessTab, style()->standardIcon(QStyle::SP_ComputerIcon),
                         QStringLiteral("Business info"));
    contactPages->addTab(marketingTab, style()->standardIcon(QStyle::SP_FileDialogContentsView),
                         QStringLiteral("Marketing info"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(3);
    layout->addWidget(toolBar);
    layout->addWidget(buildHeader());
    layout->addWidget(contactPages, 1);

    // Runs after the tabs exist, because it reads their controls and connects them.
    connectSubPages();

    // The data rules check this box, not the row, before a contact is saved.
    data_.setContactNameBox(
        {[this] { return nameEdit->text(); }, [this] { nameEdit->setFocus(); }});
}

// The registered callbacks capture this page, so the registration is cleared, but only when the
// module is still alive.
ContactsPage::~ContactsPage() {
    if (dataAlive_)
        dataAlive_->setContactNameBox({});
}

// Row 0 holds the captions, row 1 the title and name boxes, and row 2 the search box across both
// columns; column 1 takes the extra width.
QWidget* ContactsPage::buildHeader() {
    DataSource* source = data_.PeopleCompanyDS;
    auto* header = new QWidget;
    auto* layout = new QGridLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(1);

    titleBox = contactform::combo(source, QStringLiteral("Title"), DBComboBox::Style::Editable,
                                  lists::titles());
    titleBox->setMinimumContentsLength(5);
    titleBox->lineEdit()->setMaxLength(10); // as long as the field
    nameEdit = new DBEdit(QStringLiteral("NameEdit"), source, QStringLiteral("Name"));
    searchEdit = new QLineEdit;
    searchEdit->setObjectName(QStringLiteral("Edit1"));

    using contactform::caption;
    layout->addWidget(caption(QStringLiteral("Title"), titleBox), 0, 0);
    layout->addWidget(caption(QStringLiteral("Name (required)"), nameEdit), 0, 1);
    layout->addWidget(titleBox, 1, 0);
    layout->addWidget(nameEdit, 1, 1);
    auto* search = new QHBoxLayout;
    search->setSpacing(4);
    search->addWidget(caption(QStringLiteral("Search by name"), searchEdit));
    search->addWidget(searchEdit, 1);
    layout->addLayout(search, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);

    // Each keystroke moves to the first matching contact.
    connect(searchEdit, &QLineEdit::textChanged, this, [this] { searchByName(); });
    return header;
}

void ContactsPage::connectSubPages() {
    // The page's fields point at controls owned by the tabs; the handlers below work through these
    // fields.
    companyCombo = businessTab->companyCombo;
    prospectingCombo = marketingTab->prospectingCombo;
    approachCombo = marketingTab->approachCombo;
    innovationCombo = marketingTab->innovationCombo;
    prospectingDescription = marketingTab->prospectingDescription;
    approachDescription = marketingTab->approachDescription;
    innovationDescription = marketingTab->innovationDescription;

    // Each showing of Business info brings the contact's copy of its account up to date.
    connect(businessTab, &BusinessInfoTab::shown, this, [this] { showBusinessInfoPage(); });
    // The name comes straight from the signal, not from the box afterwards (see
    // copyPickedAccount).
    connect(companyCombo, &DBComboBox::userChanged, this, &ContactsPage::copyPickedAccount);
    connect(prospectingCombo, &DBComboBox::userChanged, this,
            [this] { describeProspectingMethod(); });
    connect(approachCombo, &DBComboBox::userChanged, this, [this] { describeApproachType(); });
    connect(innovationCombo, &DBComboBox::userChanged, this, [this] { describeInnovation(); });

    connect(personalTab->birthdayBox, &DBDateBox::buttonClicked, this, [this] { pickBirthday(); });
    connect(personalTab->anniversaryBox, &DBDateBox::buttonClicked, this,
            [this] { pickAnniversary(); });
    connect(personalTab->sendEmail1Button, &QPushButton::clicked, this, [this] { sendToEmail1(); });
    connect(personalTab->sendEmail2Button, &QPushButton::clicked, this, [this] { sendToEmail2(); });
    connect(personalTab->homePageButton, &QPushButton::clicked, this, [this] { openHomePage(); });
    connect(businessTab->sendBusinessEmailButton, &QPushButton::clicked, this,
            [this] { sendToBusinessEmail(); });
    connect(businessTab->webPageButton, &QPushButton::clicked, this,
            [this] { openBusinessWebPage(); });

    // The profession suggestions follow every save of a contact.
    DBComboBox* profession = businessTab->professionCombo;
    // Filled now and again on each professionListFilled. The combo is the connection's context, so
    // the connection ends with the combo.
    profession->setItems(data_.professionList());
    connect(&data_, &MainDataModule::professionListFilled, profession,
            [profession](const QStringList& items) { profession->setItems(items); });
}

// ---------------------------------------------------------------- showing

void ContactsPage::showContactsPage() {
    // Focus first, then the descriptions for the current contact.
    focusSearch();
    refreshDescriptions();
}

void ContactsPage::showBusinessInfoPage() {
    // Wrapped in runUserAction, which receives whatever showBusinessInfo lets through.
    runUserAction([this] { showBusinessInfo(); });
}

void ContactsPage::showBusinessInfo() {
    // A local list: its destructor pushes the collected account names into the Company box when
    // the steps end, even when they end by an exception.
    CompanyBoxList list(companyCombo);
    ContactAccountLink::showBusinessInfo(*data_.PeopleCompanyDet, *data_.AccountsTable, list);
}

void ContactsPage::copyPickedAccount(const QString& picked) {
    // The picked name, not what the box shows after the pick: a name longer than the
    // contact's Company (from a file written elsewhere) is stored cut, and the box then
    // shows nothing.
    runUserAction([&] {
        ContactAccountLink::copyAccount(*data_.PeopleCompanyDet, *data_.AccountsTable, picked);
    });
}

// ---------------------------------------------------------------- descriptions

void ContactsPage::describeProspectingMethod() {
    describe(prospectingDescription, prospectingCombo, descriptions::prospectingMethod());
}

void ContactsPage::describeApproachType() {
    describe(approachDescription, approachCombo, descriptions::approachType());
}

void ContactsPage::describeInnovation() {
    describe(innovationDescription, innovationCombo, descriptions::innovation());
}

void ContactsPage::refreshDescriptions() {
    describeProspectingMethod();
    describeApproachType();
    describeInnovation();
}

// ---------------------------------------------------------------- search

void ContactsPage::searchByName() {
    runUserAction([this] {
        // Reads the box at run time, so each change searches with all the text typed so far.
        findContactByName(*data_.CompaniesTable, *data_.PeopleCompanyDet, searchEdit->text());
    });
}

void ContactsPage::focusSearch() {
    searchEdit->setFocus();
}

// ---------------------------------------------------------------- record toolbar

void ContactsPage::setPageWindows(const PageWindows& windows) {
    // Stored for identifyPersonality and showContactReport, which test each callback again before
    // calling it.
    windows_ = windows;
    toolBar->button(RecordToolBar::PageCommand1)->setEnabled(bool(windows_.personality));
    toolBar->button(RecordToolBar::PageCommand2)->setEnabled(bool(windows_.contactReport));
}

void ContactsPage::identifyPersonality() {
    DataSet& people = *data_.PeopleCompanyDet;
    // Saves an edited contact first; the emptiness check runs whether or not that save succeeded.
    runUserAction([&] { people.post(); });
    if (people.isEmpty()) {
        messageBoxes().show(MessageKind::Error, QStringLiteral("Contacts database is empty."));
        return;
    }
    if (windows_.personality)
        runUserAction(windows_.personality);
}

// Same steps as identifyPersonality, with its own message for an empty set.
void ContactsPage::showContactReport() {
    DataSet& people = *data_.PeopleCompanyDet;
    runUserAction([&] { people.post(); });
    if (people.isEmpty()) {
        messageBoxes().show(MessageKind::Error, QStringLiteral("No record selected."));
        return;
    }
    if (windows_.contactReport)
        runUserAction(windows_.contactReport);
}

void ContactsPage::recordCommand(int button) {
    DataSet& people = *data_.PeopleCompanyDet;
    switch (RecordToolBar::Button(button)) {
    case RecordToolBar::NewRecord:
        // The descriptions are redone and focus moves only when the insert succeeded; a failed
        // action leaves the page as it was.
        if (runUserAction([&] { people.insert(); })) {
            refreshDescriptions();
            focusSearch();
        }
        break;
    case RecordToolBar::DeleteRecord: {
        // On an empty set the command ends with its message; otherwise the page follows
        // whatever the answer was.
        const bool empty = people.isEmpty();
        // The emptiness test is taken before the delete, so a set that the delete of its last
        // contact has emptied still refreshes and moves focus.
        if (runUserAction([&] { RecordCommands::deleteRecord(people); }) && !empty) {
            refreshDescriptions();
            focusSearch();
        }
        break;
    }
    case RecordToolBar::DeleteAllRecords:
        // After deleting all, focus stays where it was.
        if (runUserAction([&] { RecordCommands::deleteAllRecords(people); }))
            refreshDescriptions();
        break;
    case RecordToolBar::SaveRecord:
        // A refused save has already put the user back in the name box.
        if (runUserAction([&] { people.post(); })) {
            refreshDescriptions();
            focusSearch();
        }
        break;
    case RecordToolBar::DiscardChanges:
        // The descriptions are redone for the row now shown; focus is left alone.
        if (runUserAction([&] { people.cancel(); }))
            refreshDescriptions();
        break;
    case RecordToolBar::Refresh:
        if (runUserAction([&] { people.refresh(); }))
            refreshDescriptions();
        break;
    case RecordToolBar::PageCommand1:
        identifyPersonality();
        break;
    case RecordToolBar::PageCommand2:
        showContactReport();
        break;
    case RecordToolBar::FirstRecord:
    case RecordToolBar::PriorRecord:
    case RecordToolBar::NextRecord:
    case RecordToolBar::LastRecord:
        // The move and the redescription run in one action, so if the move throws, the
        // descriptions are not redone; focus moves to search in every case.
        runUserAction([&] {
            switch (RecordToolBar::Button(button)) {
            case RecordToolBar::FirstRecord:
                people.first();
                break;
            case RecordToolBar::PriorRecord:
                people.prior();
                break;
            case RecordToolBar::NextRecord:
                people.next();
                break;
            default:
                people.last();
                break;
            }
            refreshDescriptions();
        });
        focusSearch();
        break;
    // Not a real button; listed so that the switch covers every enumerator.
    case RecordToolBar::ButtonCount:
        break;
    }
}

// ---------------------------------------------------------------- sub-page buttons

void ContactsPage::pickDate(DBDateBox* box) {
    // Until setDatePicker has supplied a picker, the date buttons do nothing.
    if (!picker_)
        return;
    // A cancelled pick returns no date and leaves the box unchanged.
    if (const std::optional<QDate> date = picker_->pickDate())
        runUserAction([&] { box->setDate(*date); });
}

void ContactsPage::pickBirthday() {
    pickDate(personalTab->birthdayBox);
}

void ContactsPage::pickAnniversary() {
    pickDate(personalTab->anniversaryBox);
}

void ContactsPage::sendToEmail1() {
    // The email buttons pass the edit's current text, whether or not it has been saved.
    ContactLinks::sendEmail(personalTab->email1Edit->text());
}

void ContactsPage::sendToEmail2() {
    ContactLinks::sendEmail(personalTab->email2Edit->text());
}

void ContactsPage::sendToBusinessEmail() {
    ContactLinks::sendEmail(businessTab->businessEmailEdit->text());
}

void ContactsPage::openHomePage() {
    // goToUrl opens nothing for text that is not an http, https or ftp address with a host.
    ContactLinks::goToUrl(personalTab->homePageEdit->text());
}

void ContactsPage::openBusinessWebPage() {
    ContactLinks::goToUrl(businessTab->webPageEdit->text());
}

} // namespace px
