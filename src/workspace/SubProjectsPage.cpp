/*
 * Builds the Subprojects page over SubProjectDetailDS: bound name, code, type, size and comment
 * fields, a history grid over SubProjectHistoryQDS, and command buttons. The history query takes
 * the subproject key as its SPID parameter. followSubproject reopens the query with the current
 * key when SubProjectsDetail moves or reloads and when the page is shown, but leaves it alone
 * while a history row is being inserted. The report callback and the date picker are given after
 * construction; until then Reports is disabled and date picking does nothing.
 */
#include "SubProjectsPage.h"

#include "OpportunityLayout.h"
#include "PageRules.h"
#include "Strategies.h"
#include "SubProjectEditor.h"
#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/DBLookupComboBox.h"
#include "controls/DBMemo.h"
#include "controls/DBNavigator.h"
#include "controls/DatePicker.h"
#include "controls/UserAction.h"
#include "data/DataError.h"
#include "data/MainDataModule.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace px {

namespace {

// The object name lets the button be found by name.
QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

SubProjectsPage::SubProjectsPage(MainDataModule& data, QWidget* parent)
    : QWidget(parent), data_(data) {
    setObjectName(QStringLiteral("SubProjectsTabSheet"));
    DataSource* source = data_.SubProjectDetailDS;

    navigator = new DBNavigator(QStringLiteral("DBNavigator3"), source, this);
    nameEdit =
        new DBEdit(QStringLiteral("SubProjectNameEdit"), source, QStringLiteral("Name"), this);
    codeEdit =
        new DBEdit(QStringLiteral("SubProjectCodeEdit"), source, QStringLiteral("Code"), this);
    // The type is chosen from SubProjectTypeTable: the stored SubProjectTypeID is matched against
    // SPTypeID, and SPTypeName is shown.
    typeBox =
        new DBLookupComboBox(QStringLiteral("TypeComboBox"), source,
                             QStringLiteral("SubProjectTypeID"), data_.SubProjectTypeTable.get(),
                             QStringLiteral("SPTypeID"), QStringLiteral("SPTypeName"), this);
    // TypeComment is shown but can be neither edited nor focused.
    typeCommentEdit =
        new DBEdit(QStringLiteral("TypeCommentEdit"), source, QStringLiteral("TypeComment"), this);
    typeCommentEdit->setReadOnly(true);
    typeCommentEdit->setFocusPolicy(Qt::NoFocus);
    // In the colour of a tip: it explains the type picked beside it.
    QPalette tip = typeCommentEdit->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::Text, tip.color(QPalette::ToolTipText));
    typeCommentEdit->setPalette(tip);
    typeCommentEdit->setToolTip(QString());
    connect(typeCommentEdit, &QLineEdit::textChanged, typeCommentEdit,
            [box = typeCommentEdit](const QString& text) {
                // The whole comment, when it is longer than the box.
                box->setToolTip(text);
                // Putting the cursor at 0 shows the start of a long comment instead of its end.
                box->setCursorPosition(0);
            });
    // The size is chosen from SubProjectSizeTable by its ID, and its Name is shown.
    sizeBox = new DBLookupComboBox(QStringLiteral("SizeComboBox"), source, QStringLiteral("SizeID"),
                                   data_.SubProjectSizeTable.get(), QStringLiteral("ID"),
                                   QStringLiteral("Name"), this);
    commentsMemo = new DBMemo(QStringLiteral("SubProjectCommentsMemo"), source,
                              QStringLiteral("Comments"), this);
    commentsMemo->setMaximumHeight(70);

    // The type box sizes itself to its entries, and the comment takes the rest of the row (stretch
    // 1).
    auto* type = new QHBoxLayout;
    type->setSpacing(4);
    type->addWidget(typeBox);
    type->addWidget(typeCommentEdit, 1);
    typeBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto* fields = opportunity::fieldGrid();
    opportunity::addRow(fields, 0, QStringLiteral("Name"), nameEdit);
    opportunity::addRow(fields, 1, QStringLiteral("Code"), codeEdit);
    // Rows 2 and 3 each hold a layout rather than one widget, so their labels are added by hand,
    // with the combo box as buddy so the label's shortcut reaches it.
    auto* typeLabel = new QLabel(QStringLiteral("Type"), this);
    typeLabel->setBuddy(typeBox);
    fields->addWidget(typeLabel, 2, 0);
    fields->addLayout(type, 2, 1);
    auto* size = new QHBoxLayout;
    size->addWidget(sizeBox);
    size->addStretch(1);
    auto* sizeLabel = new QLabel(QStringLiteral("Size"), this);
    sizeLabel->setBuddy(sizeBox);
    fields->addWidget(sizeLabel, 3, 0);
    fields->addLayout(size, 3, 1);
    opportunity::addRow(fields, 4, QStringLiteral("Comments"), commentsMemo);

    strategiesButton = button(QStringLiteral("Strategies..."), "StrategiesButton", this);
    contributionButton = button(QStringLiteral("Contribution..."), "ContributionButton", this);
    reportsButton = button(QStringLiteral("Reports..."), "SubprojectsReportButton", this);
    detailsButton = button(QStringLiteral("Details..."), "DetailsButton", this);
    // Details is hidden here, so showDetails is reached only by calling it.
    detailsButton->hide();
    connect(strategiesButton, &QPushButton::clicked, this, [this] { startStrategies(); });
    connect(contributionButton, &QPushButton::clicked, this, [this] { emit contributionAsked(); });
    connect(reportsButton, &QPushButton::clicked, this, [this] { previewSubprojectsReport(); });
    connect(detailsButton, &QPushButton::clicked, this, [this] { showDetails(); });
    // An empty report starts Reports disabled until setSubprojectsReport gets a callable.
    setSubprojectsReport({});
    auto* commands = new QHBoxLayout;
    commands->setSpacing(4);
    commands->addWidget(strategiesButton);
    commands->addWidget(contributionButton);
    commands->addWidget(reportsButton);
    commands->addWidget(detailsButton);

    auto* page = opportunity::pageLayout(this, QStringLiteral("Subprojects"));
    page->addWidget(navigator);
    page->addLayout(fields);
    // The history part takes the page's spare height.
    page->addWidget(makeHistoryPart(), 1);
    page->addLayout(commands);

    // The history shows the rows of the subproject in front.
    DataSet* subprojects = data_.SubProjectsDetail.get();
    // Both a move and a full reload of SubProjectsDetail rerun followSubproject.
    connect(subprojects, &DataSet::currentChanged, this, [this] { followSubproject(); });
    connect(subprojects, &DataSet::rowsReset, this, [this] { followSubproject(); });
}

QWidget* SubProjectsPage::makeHistoryPart() {
    auto* part = new QWidget(this);
    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("History"), part);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    GridColumn date;
    date.field = QStringLiteral("Date");
    date.title = QStringLiteral("Date");
    date.editButton = true;
    date.showWhole = true;
    date.width = 120;
    // Status shows the status name but writes SubProjectStatusID. Its pick list holds the names
    // known at build time and is refreshed when SubProjectStatusTable reloads.
    GridColumn status;
    status.field = QStringLiteral("Status");
    status.title = QStringLiteral("Status");
    status.width = 200;
    status.keyField = QStringLiteral("SubProjectStatusID");
    status.pickList = statusNames();
    DataSet* statuses = data_.SubProjectStatusTable.get();
    // Maps an entered name to its key. Empty text gives a null value, and a name not in the status
    // table throws DataError naming it. For example, a name found at row 3 gives row 3's
    // SPStatusID.
    status.fromText = [statuses](const QString& name) -> QVariant {
        if (name.isEmpty())
            return {};
        const int at = statuses->indexOfKey(QStringLiteral("SPStatusName"), name);
        if (at < 0)
            throw DataError(QStringLiteral("'%1' is not a status of a subproject.").arg(name));
        return statuses->valueAt(at, QStringLiteral("SPStatusID"));
    };
    historyGrid =
        new DBGrid(QStringLiteral("DBGrid1"), data_.SubProjectHistoryQDS, {date, status}, part);
    historyGrid->setColumnsFitWidth(true);
    historyGrid->setMinimumHeight(80);
    connect(historyGrid, &DBGrid::editButtonClicked, this,
            [this](int column) { pickHistoryDate(column); });
    // Index 1 is the Status column, second in {date, status}.
    connect(statuses, &DataSet::rowsReset, historyGrid,
            [this] { historyGrid->setPickList(1, statusNames()); });

    historyNavigator =
        new DBNavigator(QStringLiteral("DBNavigator5"), data_.SubProjectHistoryQDS, part);

    layout->addWidget(title);
    layout->addWidget(historyGrid, 1);
    layout->addWidget(historyNavigator);
    return part;
}

// The names come in table order. The list is empty while the status table is not open.
QStringList SubProjectsPage::statusNames() const {
    QStringList names;
    const DataSet* statuses = data_.SubProjectStatusTable.get();
    if (statuses->active())
        for (int i = 0; i < statuses->recordCount(); ++i)
            names << statuses->valueAt(i, QStringLiteral("SPStatusName")).toString();
    return names;
}

// Passing an empty function disables Reports again.
void SubProjectsPage::setSubprojectsReport(std::function<void()> report) {
    report_ = std::move(report);
    reportsButton->setEnabled(bool(report_));
}

void SubProjectsPage::followSubproject() {
    DataSet& history = *data_.SubProjectHistoryQ;
    const DataSet& subprojects = *data_.SubProjectsDetail;
    // A history row being added saves its subproject first (a data rule); the row must
    // not be dropped by reading the history again meanwhile.
    if (!history.active() || history.state() == DataSetState::Insert)
        return;
    // With no current subproject the parameter is the text "0", so the history is read for key 0.
    QVariant id = QStringLiteral("0");
    if (!isEmptyKey(&subprojects, QStringLiteral("SubProjectID")))
        id = subprojects.value(QStringLiteral("SubProjectID"));
    // Both sides are compared as text, so a numeric key and the "0" string compare alike. An
    // unchanged key skips the reread, which keeps the history's current row and any edit in
    // progress.
    if (history.parameter(QStringLiteral("SPID")).toString() == id.toString())
        return;
    // checkBrowseMode settles a pending edit of the history row before the query closes and
    // reopens with the new SPID.
    runUserAction([&] {
        history.checkBrowseMode();
        history.close();
        history.setParameter(QStringLiteral("SPID"), id);
        history.open();
    });
}

// Brings the history in line with the current subproject when the page is shown, since the signal
// handlers skip that while the history is closed or inserting.
void SubProjectsPage::showSubprojectsPage() {
    followSubproject();
}

void SubProjectsPage::pickHistoryDate(int column) {
    // This is the same date picking as in the subproject editor, but on the page's
    // SubProjectHistoryQ, and the value is left unposted.
    if (historyGrid->columns().value(column).field != QLatin1String("Date") || !picker_)
        return;
    const std::optional<QDate> date = picker_->pickDate();
    if (!date)
        return;
    DataSet& history = *data_.SubProjectHistoryQ;
    runUserAction([&] {
        history.edit();
        history.setValue(QStringLiteral("Date"), QDateTime(*date, QTime(0, 0)));
    });
}

void SubProjectsPage::startStrategies() {
    // The qualified name reaches the free function in Strategies, not this member.
    px::startStrategies(data_);
}

void SubProjectsPage::previewSubprojectsReport() {
    // The report shows the subproject and its roles as saved.
    if (!runUserAction([this] {
            data_.PeopleDetail->checkBrowseMode();
            data_.SubProjectsDetail->checkBrowseMode();
        }))
        return;
    if (report_)
        runUserAction(report_);
}

void SubProjectsPage::showDetails() {
    // The key is read from SubProjectsTable, the list of all subprojects, not from
    // SubProjectsDetail. An empty key gives 0, and the editor then stays where that table already
    // is.
    DataSet& all = *data_.SubProjectsTable;
    const qint64 id = isEmptyKey(&all, QStringLiteral("SubProjectID"))
                          ? 0
                          : all.integer(QStringLiteral("SubProjectID"));
    // The editor lives on the stack and runs modally through exec, so its own history and persons
    // tables are destroyed when this returns.
    SubProjectEditor editor(data_, this);
    editor.setDatePicker(picker_);
    if (editor.showSubproject(id))
        editor.exec();
}

} // namespace px
