/*
 * Builds a fixed-size dialog that shows one subproject of SubProjectsTable read-only, moved
 * through by a navigator over the shared subproject source. Below it are grids over a history
 * table and a persons table that the dialog creates and owns. The company box is not bound to a
 * field: showCompany looks up the subproject's project in ProjectsTable and runs again whenever
 * SubProjectsTable moves or reloads. showSubproject positions the table before the dialog is
 * shown. pickHistoryDate writes a picked date into the current history row, using the picker given
 * by setDatePicker.
 */
#include "SubProjectEditor.h"

#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/DBNavigator.h"
#include "controls/DatePicker.h"
#include "controls/DialogKeys.h"
#include "controls/FixedDialog.h"
#include "controls/UserAction.h"
#include "data/MainDataModule.h"
#include "data/SubProjectTables.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace px {

namespace {

// Makes a grid column from Latin-1 field and title names; width stays 0 unless given, as for the
// persons grid's role columns.
GridColumn column(const char* field, const char* title, int width = 0) {
    GridColumn c;
    c.field = QString::fromLatin1(field);
    c.title = QString::fromLatin1(title);
    c.width = width;
    return c;
}

// The section titles use the label's own font, made bold.
QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

SubProjectEditor::SubProjectEditor(MainDataModule& data, QWidget* parent)
    : QDialog(parent), data_(data) {
    setObjectName(QStringLiteral("EDSubProjectForm"));
    setWindowTitle(QStringLiteral("EDSubProjectForm"));
    makeFixedDialog(this);

    // Both tables belong to this dialog through history_ and persons_, and they are opened before
    // the data sources that wrap them are made.
    history_ = makeHistoryTable(data_);
    persons_ = makePersonsTable(data_);
    runUserAction([this] {
        history_->open();
        persons_->open();
    });
    auto* historySource = new DataSource(QStringLiteral("HistoryDS"), history_.get(), this);
    auto* personsSource = new DataSource(QStringLiteral("PersonsDS"), persons_.get(), this);

    // The top part is bound to the data module's shared SubProjectsDataSource, so moving with this
    // navigator moves that shared data, not a copy.
    DataSource* source = data_.SubProjectsDataSource;
    navigator = new DBNavigator(QStringLiteral("DBNavigator1"), source, this);
    // Only moving and reading again: the subproject is edited on the workspace.
    for (auto b :
         {DBNavigator::Insert, DBNavigator::Delete, DBNavigator::Post, DBNavigator::Cancel})
        navigator->button(b)->hide();
    auto readOnly = [&](const char* name, const char* field) {
        auto* box = new DBEdit(QString::fromLatin1(name), source, QString::fromLatin1(field), this);
        box->setReadOnly(true);
        return box;
    };
    nameEdit = readOnly("NameEdit", "Name");
    codeEdit = readOnly("CodeEdit", "Code");
    projectEdit = readOnly("ProjectEdit", "ProjectName");
    typeEdit = readOnly("TypeEdit", "Type");
    // The company comes from ProjectsTable rather than from the subproject source, so it is a
    // plain box that showCompany fills.
    companyEdit = new QLineEdit(this);
    companyEdit->setObjectName(QStringLiteral("CompanyEdit"));
    companyEdit->setReadOnly(true);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Name"), nameEdit);
    fields->addRow(QStringLiteral("Code"), codeEdit);
    fields->addRow(QStringLiteral("Project"), projectEdit);
    fields->addRow(QStringLiteral("Company"), companyEdit);
    fields->addRow(QStringLiteral("Type"), typeEdit);

    // Only the Date column gets an edit button, and its click reaches pickHistoryDate with the
    // column index.
    GridColumn date = column("Date", "Date", 110);
    date.editButton = true;
    historyGrid = new DBGrid(QStringLiteral("HistoryGrid"), historySource,
                             {date, column("StatusName", "Status", 160)}, this);
    historyGrid->setMinimumHeight(90);
    connect(historyGrid, &DBGrid::editButtonClicked, this, [this](int c) { pickHistoryDate(c); });
    historyNavigator = new DBNavigator(QStringLiteral("HistoryNavigator"), historySource, this);
    // Every button from First to Refresh gets a "History: " prefix on its tip, which tells it
    // apart from the subproject navigator's buttons. The loop walks the enum values between those
    // two as integers.
    for (int b = DBNavigator::First; b <= DBNavigator::Refresh; ++b) {
        QToolButton* tool = historyNavigator->button(DBNavigator::Button(b));
        tool->setToolTip(QStringLiteral("History: ") + tool->toolTip());
    }

    personsGrid =
        new DBGrid(QStringLiteral("PersonsGrid"), personsSource,
                   {column("PersonName", "Person Name", 120),
                    column("SPDecisionMaker", "Decision Maker"), column("SPUser", "User"),
                    column("SPInfluencer", "Influencer"), column("SPPurchaser", "Purchaser"),
                    column("SPGateKeeper", "Gate Keeper"), column("SPWeight", "Weight")},
                   this);
    personsGrid->setMinimumHeight(90);
    personsNavigator = new DBNavigator(QStringLiteral("PersonsNavigator"), personsSource, this);

    auto* ok = new QPushButton(QStringLiteral("Close"), this);
    ok->setObjectName(QStringLiteral("CloseButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(navigator);
    layout->addLayout(fields);
    layout->addWidget(heading(QStringLiteral("History"), this));
    layout->addWidget(historyGrid);
    layout->addWidget(historyNavigator);
    layout->addWidget(heading(QStringLiteral("Persons"), this));
    layout->addWidget(personsGrid);
    layout->addWidget(personsNavigator);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // The width is fixed at 520, and the height comes from the layout's size hint.
    resize(520, sizeHint().height());

    DataSet* all = data_.SubProjectsTable.get();
    // showCompany follows both moves and reloads of SubProjectsTable, and it runs once now for the
    // starting row.
    connect(all, &DataSet::currentChanged, this, [this] { showCompany(); });
    connect(all, &DataSet::rowsReset, this, [this] { showCompany(); });
    showCompany();
}

// Members such as history_ and persons_ are destroyed before the QDialog base deletes its
// children, so without these deletes the grids and navigators would still exist after their tables
// are gone.
SubProjectEditor::~SubProjectEditor() {
    // The grids let go of the data sets before these are destroyed.
    delete historyGrid;
    delete personsGrid;
    delete historyNavigator;
    delete personsNavigator;
}

// Key 0 returns true with no move. Otherwise found stays false unless locate reports a match: for
// example, asking for key 42 when no row has it gives false, and showDetails then skips exec.
bool SubProjectEditor::showSubproject(qint64 subProjectId) {
    if (subProjectId == 0)
        return true;
    DataSet& all = *data_.SubProjectsTable;
    bool found = false;
    runUserAction([&] { found = all.locate({QStringLiteral("SubProjectID")}, {subProjectId}); });
    return found;
}

void SubProjectEditor::showCompany() {
    // The company of the subproject's own project, whichever project the workspace shows.
    const DataSet& all = *data_.SubProjectsTable;
    const DataSet& projects = *data_.ProjectsTable;
    QString company;
    // The company stays empty when either table is closed, when SubProjectsTable has no current
    // row (index -1), or when the project key is not found in ProjectsTable.
    if (all.active() && all.currentIndex() >= 0 && projects.active()) {
        const int at = projects.indexOfKey(QStringLiteral("ProjectID"),
                                           all.value(QStringLiteral("ProjectID")));
        if (at >= 0)
            company = projects.displayTextAt(at, QStringLiteral("CompanyName"));
    }
    companyEdit->setText(company);
}

void SubProjectEditor::pickHistoryDate(int column) {
    // This acts only for the Date column and only once setDatePicker has given a picker.
    if (historyGrid->columns().value(column).field != QLatin1String("Date") || !picker_)
        return;
    const std::optional<QDate> date = picker_->pickDate();
    // A cancelled pick leaves the row untouched.
    if (!date)
        return;
    DataSet& history = *history_;
    // The current history row goes into edit mode and gets the date at midnight. The change is not
    // posted here.
    runUserAction([&] {
        history.edit();
        history.setValue(QStringLiteral("Date"), QDateTime(*date, QTime(0, 0)));
    });
}

} // namespace px
