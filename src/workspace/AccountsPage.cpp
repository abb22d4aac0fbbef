/*
 * Builds the Accounts page: a record toolbar, a name search box, bound edits and lists for the
 * current account, and a grid with a navigator for its related files. Every bound widget reads
 * from the data module's AccountsDS or RelatedFilesDS sources, and every data action runs through
 * runUserAction. The database-usage and report callbacks come in through setters, which enable
 * their buttons only once a callback is given. The constructor registers the name box with the
 * data module, and the destructor withdraws it when dataAlive_ still holds the module.
 */
#include "AccountsPage.h"

#include "AccountCommands.h"
#include "CommandErrors.h"
#include "ContactLinks.h"
#include "ContactsPage.h"
#include "RecordCommands.h"
#include "TaxWindow.h"
#include "controls/DBComboBox.h"
#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/DBNavigator.h"
#include "controls/DBRadioGroup.h"
#include "controls/DatePicker.h"
#include "data/MainDataModule.h"
#include "data/ValueLists.h"
#include "platform/Platform.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace px {

namespace {

// The page is narrow (the workspace is 408 pixels wide), so every box group keeps its
// margins small.
constexpr int kGroupMargin = 4;
constexpr int kSpacing = 3;

// Captions are vertically centred, so they line up with the boxes beside them in a grid row.
QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// The box is returned without a layout; grid(box) then gives it one.
QGroupBox* group(const QString& title, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    return box;
}

// The layout is installed on owner directly, so each part or group gets one grid with the small
// margins unless the caller resets them.
QGridLayout* grid(QWidget* owner) {
    auto* layout = new QGridLayout(owner);
    layout->setContentsMargins(kGroupMargin, kGroupMargin, kGroupMargin, kGroupMargin);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(kSpacing);
    return layout;
}

// Two label-and-box pairs side by side, the boxes sharing the width.
void addPair(QGridLayout* layout, int row, int column, const QString& text, QWidget* box) {
    // The caption is parented to the box's parent, so the box must already have a parent. The pair
    // in column c uses grid columns 2c and 2c+1: column 1 puts its caption in 2 and its box in 3.
    layout->addWidget(caption(text, box->parentWidget()), row, column * 2);
    layout->addWidget(box, row, column * 2 + 1);
    // Keeps the boxes from collapsing when two pairs share the page's narrow width.
    box->setMinimumWidth(60);
}

// Read-only columns are filled through their "..." button.
GridColumn column(const char* field, const char* title, bool byButton, int width,
                  bool showWhole = false) {
    // A column filled by button is both locked and given a button, so such a cell is never typed
    // into. Its button reaches pickFileCell.
    GridColumn c;
    c.showWhole = showWhole;
    c.field = QString::fromLatin1(field);
    c.title = QString::fromLatin1(title);
    c.readOnly = byButton;
    c.editButton = byButton;
    c.width = width;
    return c;
}

} // namespace

AccountsPage::AccountsPage(MainDataModule& data, QWidget* parent)
    : QWidget(parent), data_(data), dataAlive_(&data) {
    setObjectName(QStringLiteral("TabAccounts"));

    // The last two captions label the page commands, which recordCommand sends to the tax window
    // (PageCommand1) and the report (PageCommand2).
    toolBar = new RecordToolBar(
        QStringLiteral("AccountsToolBar"),
        {QStringLiteral("AccountsNewButton"), QStringLiteral("AccountsDeleteButton"),
         QStringLiteral("AccountsDeleteAllButton"), QStringLiteral("AccountsSaveButton"),
         QStringLiteral("AccountsDiscardButton"), QStringLiteral("AccountsRefreshButton"),
         QStringLiteral("TaxInformationButton"), QStringLiteral("AccountReportButton"),
         QStringLiteral("AccountsFirstButton"), QStringLiteral("AccountsPriorButton"),
         QStringLiteral("AccountsNextButton"), QStringLiteral("AccountsLastButton")},
        QStringLiteral("Tax information"), QStringLiteral("Report"), this);
    // Disables the report button until a report callback is given. It needs toolBar, so it must
    // follow the toolbar's creation.
    setAccountReport({});
    connect(toolBar, &RecordToolBar::clicked, this,
            [this](RecordToolBar::Button which) { recordCommand(which); });

    auto* search = new QHBoxLayout;
    search->setSpacing(4);
    searchEdit = new QLineEdit(this);
    searchEdit->setObjectName(QStringLiteral("Edit2"));
    search->addWidget(caption(QStringLiteral("Search by name"), this));
    search->addWidget(searchEdit, 1);
    // textChanged fires on every keystroke, so the search runs again as the user types: "a"
    // locates, then "ab" locates again.
    connect(searchEdit, &QLineEdit::textChanged, this, [this] { searchByName(); });

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 2, 4, 4);
    page->setSpacing(kSpacing);
    page->addWidget(toolBar);
    page->addLayout(search);
    page->addWidget(makeNameRows());
    page->addWidget(makeImportanceGroup());
    page->addWidget(makeManagerGroup());
    page->addWidget(makeAddressGroup());
    page->addWidget(makePhoneGroup());
    page->addWidget(makeCommentsRow());
    // The files part takes the spare height; everything above it keeps its own size.
    page->addWidget(makeFilesPart(), 1);

    // The data rules check this box's text before an account is saved, and put the focus
    // here when it is blank.
    DBEdit* nameBox = accountNameEdit;
    // The lambdas hold the raw box pointer. The destructor clears them before Qt deletes the child
    // boxes, so the module never calls a deleted box.
    data_.setAccountNameBox(
        {[nameBox] { return nameBox->text(); }, [nameBox] { nameBox->setFocus(); }});
}

AccountsPage::~AccountsPage() {
    // Without a box the module checks the row's own name.
    if (dataAlive_)
        dataAlive_->setAccountNameBox({});
}

QWidget* AccountsPage::makeNameRows() {
    auto* part = new QWidget(this);
    auto* layout = grid(part);
    // The page layout already has margins, so this inner grid has none, to avoid doubling them.
    layout->setContentsMargins(0, 0, 0, 0);
    DataSource* source = data_.AccountsDS;

    accountNameEdit =
        new DBEdit(QStringLiteral("AccountNameEdit"), source, QStringLiteral("AccountName"), part);
    // The name caption and box each span two of the four columns that the size and industry row
    // below also uses.
    layout->addWidget(caption(QStringLiteral("Account name (required)"), part), 0, 0, 1, 2);
    layout->addWidget(accountNameEdit, 0, 2, 1, 2);

    auto* size = new DBComboBox(QStringLiteral("AccountSizeBox"), DBComboBox::Style::ListOnly,
                                source, QStringLiteral("AccountSize"), lists::companySize(), part);
    auto* industry =
        new DBComboBox(QStringLiteral("AccountIndustryBox"), DBComboBox::Style::ListOnly, source,
                       QStringLiteral("AccountIndustry"), lists::industry(), part);
    // The longest industry would otherwise set the page's width.
    industry->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    industry->setMinimumContentsLength(12);
    size->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    size->setMinimumContentsLength(9);
    layout->addWidget(caption(QStringLiteral("Size"), part), 1, 0);
    layout->addWidget(size, 1, 1);
    layout->addWidget(caption(QStringLiteral("Industry"), part), 1, 2);
    layout->addWidget(industry, 1, 3);
    // Only the industry column grows, so the captions and the size list keep their width.
    layout->setColumnStretch(3, 1);
    return part;
}

QWidget* AccountsPage::makeImportanceGroup() {
    return new DBRadioGroup(QStringLiteral("ImportanceGroup"), QStringLiteral("Importance"),
                            lists::importance(), data_.AccountsDS, QStringLiteral("Importance"),
                            this, {}, 3);
}

QWidget* AccountsPage::makeManagerGroup() {
    auto* box = group(QStringLiteral("Salesperson (account manager)"), this);
    auto* layout = grid(box);
    layout->addWidget(new DBEdit(QStringLiteral("AccountManagerEdit"), data_.AccountsDS,
                                 QStringLiteral("AccountManager"), box),
                      0, 0);
    return box;
}

QWidget* AccountsPage::makeAddressGroup() {
    auto* box = group(QStringLiteral("Headquarters address"), this);
    auto* layout = grid(box);
    DataSource* source = data_.AccountsDS;
    auto edit = [&](const char* name, const char* field) {
        return new DBEdit(QString::fromLatin1(name), source, QString::fromLatin1(field), box);
    };
    DBEdit* street = edit("AccountStreetEdit", "AccountStreet");
    layout->addWidget(caption(QStringLiteral("Street"), box), 0, 0);
    // The street box spans columns 1..3, across both pairs of the rows below it.
    layout->addWidget(street, 0, 1, 1, 3);
    addPair(layout, 1, 0, QStringLiteral("City"), edit("AccountCityEdit", "AccountCity"));
    DBEdit* state = edit("AccountStateEdit", "AccountState");
    // The state and postal boxes are set to upper case.
    state->setUpperCase(true);
    addPair(layout, 1, 1, QStringLiteral("State/Province"), state);
    DBEdit* postal = edit("AccountPostalCodeEdit", "AccountPostalCode");
    postal->setUpperCase(true);
    addPair(layout, 2, 0, QStringLiteral("Postal/ZIP"), postal);
    addPair(layout, 2, 1, QStringLiteral("Country"), edit("AccountCountryEdit", "AccountCountry"));
    addPair(layout, 3, 0, QStringLiteral("P.O. box"),
            edit("AccountPostOfficeBoxEdit", "AccountPostOfficeBox"));
    // The two box columns stretch equally and the caption columns keep their size, so the paired
    // boxes share the width evenly.
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);
    return box;
}

QWidget* AccountsPage::makePhoneGroup() {
    auto* box = group(QStringLiteral("Telephone(s), fax(es), and URL"), this);
    auto* layout = grid(box);
    DataSource* source = data_.AccountsDS;
    auto edit = [&](const char* name, const char* field) {
        return new DBEdit(QString::fromLatin1(name), source, QString::fromLatin1(field), box);
    };
    addPair(layout, 0, 0, QStringLiteral("Main tel"), edit("AccountMainTelEdit", "AccountMainTel"));
    addPair(layout, 0, 1, QStringLiteral("Tel 1"), edit("AccountTel1Edit", "AccountTel1"));
    addPair(layout, 1, 0, QStringLiteral("Tel 2"), edit("AccountTel2Edit", "AccountTel2"));
    addPair(layout, 1, 1, QStringLiteral("Fax 1"), edit("AccountFax1Edit", "AccountFax1"));
    addPair(layout, 2, 0, QStringLiteral("Fax 2"), edit("AccountFax2Edit", "AccountFax2"));

    // Kept as a member because openWebPage reads this box's text.
    webPageEdit = edit("AccountWebPageEdit", "AccountWebPage");
    goToUrlButton = new QPushButton(QStringLiteral("Go to URL"), box);
    goToUrlButton->setObjectName(QStringLiteral("GoToUrlButton"));
    goToUrlButton->setCursor(Qt::PointingHandCursor);
    connect(goToUrlButton, &QPushButton::clicked, this, [this] { openWebPage(); });
    auto* web = new QHBoxLayout;
    web->setSpacing(4);
    web->addWidget(webPageEdit, 1);
    web->addWidget(goToUrlButton);
    layout->addWidget(caption(QStringLiteral("Web site"), box), 3, 0);
    layout->addLayout(web, 3, 1, 1, 3);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);
    return box;
}

QWidget* AccountsPage::makeCommentsRow() {
    auto* part = new QWidget(this);
    auto* row = new QHBoxLayout(part);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(caption(QStringLiteral("Comments"), part));
    row->addWidget(new DBEdit(QStringLiteral("CommentsEdit"), data_.AccountsDS,
                              QStringLiteral("Comments"), part),
                   1);
    return part;
}

QWidget* AccountsPage::makeFilesPart() {
    auto* part = new QWidget(this);
    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    // Date, FilePath and OPENFILE are filled by button; only Description is typed.
    filesGrid = new DBGrid(QStringLiteral("DBGrid4"), data_.RelatedFilesDS,
                           {column("Date", "Date", true, 92, true),
                            column("FilePath", "File path", true, 110),
                            column("OPENFILE", "Open", true, 92, true),
                            column("FileDescription", "Description", false, 150)},
                           part);
    // The given widths are shares of the page's narrow width: all four columns in sight.
    filesGrid->setColumnsFitWidth(true);
    // Room for a few rows; the page is tall enough without the grid's own wish.
    filesGrid->setMinimumHeight(90);
    filesGrid->setMaximumHeight(120);
    // The grid passes a column index, which pickFileCell maps to its field.
    connect(filesGrid, &DBGrid::editButtonClicked, this,
            [this](int column) { pickFileCell(column); });

    filesNavigator = new DBNavigator(QStringLiteral("DBNavigator4"), data_.RelatedFilesDS, part);
    databaseUsageButton = new QPushButton(QStringLiteral("Database Usage"), part);
    databaseUsageButton->setObjectName(QStringLiteral("DatabaseUsageButton"));
    // Stays disabled until setDatabaseUsage gives a callback.
    databaseUsageButton->setEnabled(false);
    connect(databaseUsageButton, &QPushButton::clicked, this, [this] {
        // The check still guards the click if the callback has been cleared.
        if (databaseUsage_)
            databaseUsage_();
    });
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(4);
    bottom->addWidget(filesNavigator);
    bottom->addStretch(1);
    bottom->addWidget(databaseUsageButton);

    layout->addWidget(caption(QStringLiteral("Related files"), part));
    layout->addWidget(filesGrid, 1);
    layout->addLayout(bottom);
    return part;
}

void AccountsPage::showAccountsPage() {
    // Showing the page puts the cursor in the search box.
    searchEdit->setFocus();
}

void AccountsPage::leaveAccountsPage() {
    // The contacts copy their account's data: a changed account reaches them here.
    if (contacts_)
        runUserAction([this] { contacts_->showBusinessInfo(); });
}

void AccountsPage::searchByName() {
    runUserAction(
        [this] { AccountCommands::searchByName(*data_.AccountsTable, searchEdit->text()); });
}

// Each data action is wrapped in runUserAction. The two page commands are not, because their own
// methods wrap the steps they take.
void AccountsPage::recordCommand(RecordToolBar::Button which) {
    DataSet& accounts = *data_.AccountsTable;
    switch (which) {
    case RecordToolBar::NewRecord:
        runUserAction([&] { accounts.insert(); });
        break;
    case RecordToolBar::DeleteRecord:
        runUserAction([&] { RecordCommands::deleteRecord(accounts); });
        break;
    case RecordToolBar::DeleteAllRecords:
        runUserAction([&] { RecordCommands::deleteAllRecords(accounts); });
        break;
    case RecordToolBar::SaveRecord:
        runUserAction([&] { accounts.post(); });
        break;
    case RecordToolBar::DiscardChanges:
        runUserAction([&] { accounts.cancel(); });
        break;
    case RecordToolBar::Refresh:
        runUserAction([&] { accounts.refresh(); });
        break;
    case RecordToolBar::PageCommand1:
        showTaxInformation();
        break;
    case RecordToolBar::PageCommand2:
        previewAccountReport();
        break;
    case RecordToolBar::FirstRecord:
        runUserAction([&] { accounts.first(); });
        break;
    case RecordToolBar::PriorRecord:
        runUserAction([&] { accounts.prior(); });
        break;
    case RecordToolBar::NextRecord:
        runUserAction([&] { accounts.next(); });
        break;
    case RecordToolBar::LastRecord:
        runUserAction([&] { accounts.last(); });
        break;
    // ButtonCount is not a button; it is listed so that the switch names every enumerator.
    case RecordToolBar::ButtonCount:
        break;
    }
}

void AccountsPage::showTaxInformation() {
    DataSet& accounts = *data_.AccountsTable;
    // Posting first lets the tax window see the saved row.
    runUserAction([&] { accounts.post(); });
    if (accounts.isEmpty()) {
        messageBoxes().show(MessageKind::Error, QStringLiteral("Accounts database is empty."));
        return;
    }
    // With no tax window set, the command only posts and checks for rows.
    if (taxWindow_)
        taxWindow_->exec();
}

void AccountsPage::setDatabaseUsage(std::function<void()> show) {
    databaseUsage_ = std::move(show);
    // A non-empty callback enables the button; passing {} disables it again.
    databaseUsageButton->setEnabled(bool(databaseUsage_));
}

void AccountsPage::setAccountReport(std::function<void()> report) {
    accountReport_ = std::move(report);
    // Same rule as for database usage: an empty callback disables the Report button.
    toolBar->button(RecordToolBar::PageCommand2)->setEnabled(bool(accountReport_));
}

// Like "Tax information": the report shows the account as saved, and an empty table
// gets a message rather than a blank report.
void AccountsPage::previewAccountReport() {
    DataSet& accounts = *data_.AccountsTable;
    runUserAction([&] { accounts.post(); });
    if (accounts.isEmpty()) {
        messageBoxes().show(MessageKind::Error, QStringLiteral("Accounts database is empty."));
        return;
    }
    // The report callback runs through runUserAction like any other data action.
    if (accountReport_)
        runUserAction(accountReport_);
}

void AccountsPage::openWebPage() {
    // The box's text is used, so a URL typed but not yet saved is still opened.
    ContactLinks::goToUrl(webPageEdit->text());
}

void AccountsPage::pickFileCell(int column) {
    DataSet& files = *data_.RelatedFilesTable;
    // QList::value gives an empty column for an out-of-range index, so an unknown column matches
    // no branch and does nothing.
    const QString field = filesGrid->columns().value(column).field;
    if (field == QLatin1String("Date")) {
        // With no date picker set, the date button does nothing.
        if (!picker_)
            return;
        // An empty result, such as a cancelled picker, leaves the row untouched and not in edit.
        if (const std::optional<QDate> date = picker_->pickDate())
            runUserAction([&] { AccountCommands::setFileDate(files, *date); });
    } else if (field == QLatin1String("FilePath")) {
        // A cancelled dialog gives no path, so the row is neither changed nor put into edit.
        if (const std::optional<QString> path =
                fileDialogs().openFileName(QStringLiteral("Open"), QStringLiteral("All files (*)")))
            runUserAction([&] { AccountCommands::setFilePath(files, *path); });
    } else if (field == QLatin1String("OPENFILE")) {
        // Not wrapped in runUserAction: openFile shows its own error box when the file cannot be
        // opened.
        AccountCommands::openFile(files);
    }
}

} // namespace px
