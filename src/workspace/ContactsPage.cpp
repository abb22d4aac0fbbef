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
    ~CompanyBoxList() override { flush(); }
    void clear() override {
        names_.clear();
        dirty_ = true;
    }
    void add(const QString& accountName) override {
        names_ << accountName;
        dirty_ = true;
    }
    QString shownText() const override {
        flush();
        return box_->shownText();
    }

private:
    DBComboBox* box_;
    QStringList names_;
    mutable bool dirty_ = false;
    void flush() const {
        if (dirty_)
            box_->setItems(names_);
        dirty_ = false;
    }
};

void describe(QPlainTextEdit* memo, DBComboBox* box, const QStringList& descriptions) {
    memo->setPlainText(descriptions::describe(box->items(), descriptions, box->shownText()));
}

} // namespace

ContactsPage::ContactsPage(MainDataModule& data, QWidget* parent)
    : QWidget(parent), data_(data), dataAlive_(&data) {
    setObjectName(QStringLiteral("PeopleTabSheet"));
    DataSource* source = data_.PeopleCompanyDS;

    ToolBar = new RecordToolBar(
        QStringLiteral("ContactsToolBar"),
        {QStringLiteral("NewRecordButton"), QStringLiteral("DeleteRecordButton"),
         QStringLiteral("DeleteAllRecordsButton"), QStringLiteral("SaveRecordButton"),
         QStringLiteral("DiscardChangesButton"), QStringLiteral("RefreshButton"),
         QStringLiteral("RetailButton"), QStringLiteral("Button5"),
         QStringLiteral("FirstRecordButton"), QStringLiteral("PriorRecordButton"),
         QStringLiteral("NextRecordButton"), QStringLiteral("LastRecordButton")},
        QStringLiteral("Personality identification"), QStringLiteral("Report"));
    setPageWindows({});
    connect(ToolBar, &RecordToolBar::clicked, this,
            [this](RecordToolBar::Button which) { recordCommand(which); });

    PageControl2 = new QTabWidget;
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PageControl2->setTabPosition(QTabWidget::North);
    PageControl2->setDocumentMode(true);
    PageControl2->setUsesScrollButtons(true);
    PageControl2->setIconSize(QSize(14, 14));
    // The three tabs share the narrow page: their captions are set like the group titles.
    QFont tabFont = PageControl2->tabBar()->font();
    tabFont.setPointSizeF(tabFont.pointSizeF() - 1);
    PageControl2->tabBar()->setFont(tabFont);
    TabSheet4 = new PersonalInfoTab(source);
    TabSheet5 = new BusinessInfoTab(source);
    TabSheet6 = new MarketingInfoTab(source);
    PageControl2->addTab(TabSheet4, style()->standardIcon(QStyle::SP_DirHomeIcon),
                         QStringLiteral("Personal info"));
    PageControl2->addTab(TabSheet5, style()->standardIcon(QStyle::SP_ComputerIcon),
                         QStringLiteral("Business info"));
    PageControl2->addTab(TabSheet6, style()->standardIcon(QStyle::SP_FileDialogContentsView),
                         QStringLiteral("Marketing info"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(3);
    layout->addWidget(ToolBar);
    layout->addWidget(buildHeader());
    layout->addWidget(PageControl2, 1);

    connectSubPages();

    // The data rules check this box, not the row, before a contact is saved.
    data_.setContactNameBox(
        {[this] { return NameEdit->text(); }, [this] { NameEdit->setFocus(); }});
}

ContactsPage::~ContactsPage() {
    if (dataAlive_)
        dataAlive_->setContactNameBox({});
}

QWidget* ContactsPage::buildHeader() {
    DataSource* source = data_.PeopleCompanyDS;
    auto* header = new QWidget;
    auto* layout = new QGridLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(1);

    TitleBox = contactform::combo(source, QStringLiteral("Title"), DBComboBox::Style::Editable,
                                  lists::titles());
    TitleBox->setMinimumContentsLength(5);
    TitleBox->lineEdit()->setMaxLength(10); // as long as the field
    NameEdit = new DBEdit(QStringLiteral("NameEdit"), source, QStringLiteral("Name"));
    Edit1 = new QLineEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));

    using contactform::caption;
    layout->addWidget(caption(QStringLiteral("Title"), TitleBox), 0, 0);
    layout->addWidget(caption(QStringLiteral("Name (required)"), NameEdit), 0, 1);
    layout->addWidget(TitleBox, 1, 0);
    layout->addWidget(NameEdit, 1, 1);
    auto* search = new QHBoxLayout;
    search->setSpacing(4);
    search->addWidget(caption(QStringLiteral("Search by name"), Edit1));
    search->addWidget(Edit1, 1);
    layout->addLayout(search, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);

    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    return header;
}

void ContactsPage::connectSubPages() {
    DBComboBox12 = TabSheet5->DBComboBox12;
    DBComboBox4 = TabSheet6->DBComboBox4;
    DBComboBox8 = TabSheet6->DBComboBox8;
    DBComboBox9 = TabSheet6->DBComboBox9;
    Memo2 = TabSheet6->Memo2;
    Memo6 = TabSheet6->Memo6;
    Memo7 = TabSheet6->Memo7;

    // Each showing of Business info brings the contact's copy of its account up to date.
    connect(TabSheet5, &BusinessInfoTab::shown, this, [this] { TabSheet5Show(); });
    connect(DBComboBox12, &DBComboBox::userChanged, this, &ContactsPage::DBComboBox12Change);
    connect(DBComboBox4, &DBComboBox::userChanged, this, [this] { DBComboBox4Change(); });
    connect(DBComboBox8, &DBComboBox::userChanged, this, [this] { DBComboBox8Change(); });
    connect(DBComboBox9, &DBComboBox::userChanged, this, [this] { DBComboBox9Change(); });

    connect(TabSheet4->BirthdayBox, &DBDateBox::buttonClicked, this,
            [this] { BirthdayButtonClick(); });
    connect(TabSheet4->AnniversaryBox, &DBDateBox::buttonClicked, this,
            [this] { AnniversaryButtonClick(); });
    connect(TabSheet4->SendEmail1Button, &QPushButton::clicked, this,
            [this] { SendEmail1Click(); });
    connect(TabSheet4->SendEmail2Button, &QPushButton::clicked, this,
            [this] { SendEmail2Click(); });
    connect(TabSheet4->HomePageButton, &QPushButton::clicked, this,
            [this] { HomePageButtonClick(); });
    connect(TabSheet5->SendBusinessEmailButton, &QPushButton::clicked, this,
            [this] { SendBusinessEmailClick(); });
    connect(TabSheet5->WebPageButton, &QPushButton::clicked, this,
            [this] { WebPageButtonClick(); });

    // The profession suggestions follow every save of a contact.
    DBComboBox* profession = TabSheet5->ProfessionBox;
    profession->setItems(data_.professionList());
    connect(&data_, &MainDataModule::professionListFilled, profession,
            [profession](const QStringList& items) { profession->setItems(items); });
}

// ---------------------------------------------------------------- showing

void ContactsPage::PeopleTabSheetShow() {
    if (outlookProbe_)
        runQuietly(outlookProbe_);
    focusSearch();
    refreshDescriptions();
}

void ContactsPage::TabSheet5Show() {
    runUserAction([this] { showBusinessInfo(); });
}

void ContactsPage::showBusinessInfo() {
    CompanyBoxList list(DBComboBox12);
    ContactAccountLink::showBusinessInfo(*data_.PeopleCompanyDet, *data_.AccountsTable, list);
}

void ContactsPage::DBComboBox12Change(const QString& picked) {
    // The picked name, not what the box shows after the pick: a name longer than the
    // contact's Company (from a file written elsewhere) is stored cut, and the box then
    // shows nothing.
    runUserAction([&] {
        ContactAccountLink::copyAccount(*data_.PeopleCompanyDet, *data_.AccountsTable, picked);
    });
}

// ---------------------------------------------------------------- descriptions

void ContactsPage::DBComboBox4Change() {
    describe(Memo2, DBComboBox4, descriptions::prospectingMethod());
}

void ContactsPage::DBComboBox8Change() {
    describe(Memo6, DBComboBox8, descriptions::approachType());
}

void ContactsPage::DBComboBox9Change() {
    describe(Memo7, DBComboBox9, descriptions::innovation());
}

void ContactsPage::refreshDescriptions() {
    DBComboBox4Change();
    DBComboBox8Change();
    DBComboBox9Change();
}

// ---------------------------------------------------------------- search

void ContactsPage::Edit1Change() {
    runUserAction([this] {
        findContactByName(*data_.CompaniesTable, *data_.PeopleCompanyDet, Edit1->text());
    });
}

void ContactsPage::focusSearch() {
    Edit1->setFocus();
}

// ---------------------------------------------------------------- record toolbar

void ContactsPage::setPageWindows(const PageWindows& windows) {
    windows_ = windows;
    ToolBar->button(RecordToolBar::PageCommand1)->setEnabled(bool(windows_.personality));
    ToolBar->button(RecordToolBar::PageCommand2)->setEnabled(bool(windows_.contactReport));
}

void ContactsPage::RetailButtonClick() {
    DataSet& people = *data_.PeopleCompanyDet;
    runUserAction([&] { people.post(); });
    if (people.isEmpty()) {
        messageBoxes().show(MessageKind::Error, QStringLiteral("Contacts database is empty."));
        return;
    }
    if (windows_.personality)
        runUserAction(windows_.personality);
}

void ContactsPage::Button5Click() {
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
        if (runUserAction([&] { people.insert(); })) {
            refreshDescriptions();
            focusSearch();
        }
        break;
    case RecordToolBar::DeleteRecord: {
        // On an empty set the command ends with its message; otherwise the page follows
        // whatever the answer was.
        const bool empty = people.isEmpty();
        if (runUserAction([&] { RecordCommands::deleteRecord(people); }) && !empty) {
            refreshDescriptions();
            focusSearch();
        }
        break;
    }
    case RecordToolBar::DeleteAllRecords:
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
        if (runUserAction([&] { people.cancel(); }))
            refreshDescriptions();
        break;
    case RecordToolBar::Refresh:
        if (runUserAction([&] { people.refresh(); }))
            refreshDescriptions();
        break;
    case RecordToolBar::PageCommand1:
        RetailButtonClick();
        break;
    case RecordToolBar::PageCommand2:
        Button5Click();
        break;
    case RecordToolBar::FirstRecord:
    case RecordToolBar::PriorRecord:
    case RecordToolBar::NextRecord:
    case RecordToolBar::LastRecord:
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
    case RecordToolBar::ButtonCount:
        break;
    }
}

// ---------------------------------------------------------------- sub-page buttons

void ContactsPage::pickDate(DBDateBox* box) {
    if (!picker_)
        return;
    if (const std::optional<QDate> date = picker_->pickDate())
        runUserAction([&] { box->setDate(*date); });
}

void ContactsPage::BirthdayButtonClick() {
    pickDate(TabSheet4->BirthdayBox);
}

void ContactsPage::AnniversaryButtonClick() {
    pickDate(TabSheet4->AnniversaryBox);
}

void ContactsPage::SendEmail1Click() {
    ContactLinks::sendEmail(TabSheet4->Email1Edit->text());
}

void ContactsPage::SendEmail2Click() {
    ContactLinks::sendEmail(TabSheet4->Email2Edit->text());
}

void ContactsPage::SendBusinessEmailClick() {
    ContactLinks::sendEmail(TabSheet5->BusinessEmailEdit->text());
}

void ContactsPage::HomePageButtonClick() {
    ContactLinks::goToUrl(TabSheet4->HomePageEdit->text());
}

void ContactsPage::WebPageButtonClick() {
    ContactLinks::goToUrl(TabSheet5->WebPageEdit->text());
}

} // namespace px
