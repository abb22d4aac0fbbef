/*
 * Builds the contact filters dialog and runs a filtering from it. Thirty criteria, each a check
 * box with a drop-down list or an edit, are made from the shared criterion table and laid out in
 * two columns and two address groups. Ticking a box shows its control, and unticking hides and
 * clears it. Filter gathers the ticked criteria that have a value, runs runContactFilter on the
 * People data set and shares the results with the grid model. The report, the bulk e-mail link and
 * a click on an e-mail cell all read those results.
 */
#include "ContactFiltersWindow.h"

#include "FilterResultsModel.h"
#include "FilteringReport.h"
#include "controls/ComboBox.h"
#include "controls/DialogKeys.h"
#include "controls/EnvelopeIcon.h"
#include "controls/FixedDialog.h"
#include "controls/GridCells.h"
#include "controls/TightCellDelegate.h"
#include "controls/TypingValidator.h"
#include "controls/UserAction.h"
#include "data/MainDataModule.h"
#include "platform/MailLinks.h"
#include "platform/Platform.h"
#include "reports/ReportViewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace px {

namespace {

// Fixed client size that the whole layout must fit.
constexpr int kClientWidth = 465;
constexpr int kClientHeight = 543;
constexpr int kColumnWidths[FilterResultsModel::kColumns] = {25, 125, 55, 80, 150};
// Height of each result row; the header is 4 pixels taller.
constexpr int kRowHeight = 16;
constexpr int kControlHeight = 20;

const QString kSendEmail = QStringLiteral("Send email");

// Takes the font by value and returns a bold copy.
QFont boldened(QFont font) {
    font.setBold(true);
    return font;
}

} // namespace

QWidget* ContactFiltersWindow::Criterion::control() const {
    // makeCriterion sets exactly one of list and edit, depending on whether the criterion has a
    // drop-down list.
    return list ? static_cast<QWidget*>(list) : static_cast<QWidget*>(edit);
}

QString ContactFiltersWindow::Criterion::value() const {
    // A list with no value chosen (index -1) gives an empty text, as does an empty edit; runFilter
    // drops such criteria.
    return list ? list->currentText() : edit->text();
}

ContactFiltersWindow::ContactFiltersWindow(MainDataModule& data, QWidget* parent)
    : QDialog(parent), data_(data) {
    setObjectName(QStringLiteral("Filters"));
    setWindowTitle(QStringLiteral("Filters"));
    makeFixedDialog(this);
    setFixedSize(kClientWidth, kClientHeight);
    // Thirty criteria, two address groups and the results share a small fixed window:
    // a compact font keeps the list values readable.
    QFont compact = font();
    compact.setPointSizeF(8);
    setFont(compact);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    // The order matters. placeCriterion looks criteria up in criteria_, so buildCriteria must make
    // all thirty before the address groups are placed. The model and buttons must also exist
    // before setDefaultButton, resetGrid and setResultActionsEnabled use them.
    buildInstruction(layout);
    buildCriteria(layout);
    homeAddressGroup = buildAddressGroup(layout, QStringLiteral("GroupBox2"),
                                         QStringLiteral("Home address"), "HA");
    businessAddressGroup = buildAddressGroup(layout, QStringLiteral("GroupBox3"),
                                             QStringLiteral("Business address"), "BA");
    buildResults(layout);
    buildButtons(layout);
    // Enter in a value box filters; the window closes by its close box only.
    setDefaultButton(this, filterButton);
    keepOpenOnEscape(this);

    // Starts with an empty grid, the report and e-mail buttons off, and every value control hidden
    // and cleared.
    resetGrid();
    setResultActionsEnabled(false);
    for (Criterion& c : criteria_)
        setCriterionShown(c, false);
}

void ContactFiltersWindow::buildInstruction(QVBoxLayout* layout) {
    instructionLabel = new QLabel(
        QStringLiteral(
            "Check the variable(s) you want to search with then enter the convenient value(s)."),
        this);
    instructionLabel->setObjectName(QStringLiteral("Label1"));
    instructionLabel->setFont(boldened(instructionLabel->font()));
    instructionLabel->setWordWrap(true);
    layout->addWidget(instructionLabel);
}

void ContactFiltersWindow::placeCriterion(QGridLayout* grid, const QString& field, int row,
                                          int column) const {
    // The field must name a criterion, because a missing one is dereferenced as null. The control
    // goes in the column to the right of its box.
    const Criterion* c = criterion(field);
    grid->addWidget(c->box, row, column);
    grid->addWidget(c->control(), row, column + 1);
}

void ContactFiltersWindow::buildCriteria(QVBoxLayout* layout) {
    // Every criterion is made here, including those of the address groups.
    for (int i = 0; i < kFilterCriterionCount; ++i)
        makeCriterion(i, this);

    // Two columns of criteria, each a box and its value control.
    auto* columns = new QGridLayout;
    columns->setHorizontalSpacing(4);
    columns->setVerticalSpacing(1);
    // Eighteen of the thirty fields; the two address groups place the other twelve.
    const char* const left[] = {"Gender",  "PersonType",  "CustoemrImportance", "Ethnic", "Hobbies",
                                "Company", "CompanySize", "Department",         "Mobile"};
    const char* const right[] = {"Household",    "ProspectingMethod", "Innovation",
                                 "ApproachType", "EducationLevel",    "Income",
                                 "Industry",     "Profession",        "JobTitle"};
    for (int row = 0; row < 9; ++row) {
        // The left pair takes grid columns 0 and 1 and the right pair 3 and 4; column 2 is a gap.
        placeCriterion(columns, QString::fromLatin1(left[row]), row, 0);
        placeCriterion(columns, QString::fromLatin1(right[row]), row, 3);
    }
    // The right column's lists hold the longer texts.
    columns->setColumnMinimumWidth(2, 6);
    columns->setColumnStretch(1, 2);
    columns->setColumnStretch(4, 3);
    layout->addLayout(columns);
}

// Street, City, State on the first line, Postal/ZIP, Country and P.O. box on the second.
QGroupBox* ContactFiltersWindow::buildAddressGroup(QVBoxLayout* layout, const QString& name,
                                                   const QString& title, const char* prefix) {
    auto* group = new QGroupBox(title, this);
    group->setObjectName(name);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    const char* const parts[2][3] = {{"Street", "City", "State"},
                                     {"PostalCode", "Country", "PostOfficeBox"}};
    for (int row = 0; row < 2; ++row)
        for (int part = 0; part < 3; ++part)
            placeCriterion(grid, QString::fromLatin1(prefix) + QLatin1String(parts[row][part]), row,
                           part * 2);
    // Only the control columns stretch, and they stretch equally.
    for (int part = 0; part < 3; ++part)
        grid->setColumnStretch(part * 2 + 1, 1);
    layout->addWidget(group);
    return group;
}

void ContactFiltersWindow::buildResults(QVBoxLayout* layout) {
    resultsLabel = new QLabel(QStringLiteral("Filtering results"), this);
    resultsLabel->setObjectName(QStringLiteral("Label2"));
    resultsLabel->setFont(boldened(resultsLabel->font()));
    layout->addWidget(resultsLabel);

    resultsGrid = new QTableView(this);
    resultsGrid->setObjectName(QStringLiteral("StringGrid1"));
    // The model is parented to the grid and destroyed with it.
    model_ = new FilterResultsModel(resultsGrid);
    resultsGrid->setModel(model_);
    resultsGrid->setItemDelegate(new TightCellDelegate(resultsGrid));
    resultsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultsGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    resultsGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    resultsGrid->setWordWrap(false);
    resultsGrid->verticalHeader()->hide();
    QHeaderView* header = resultsGrid->horizontalHeader();
    header->setMinimumSectionSize(10);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setFixedHeight(kRowHeight + 4);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QHeaderView* rows = resultsGrid->verticalHeader();
    rows->setMinimumSectionSize(kRowHeight);
    rows->setDefaultSectionSize(kRowHeight);
    rows->setSectionResizeMode(QHeaderView::Interactive);
    // Mouse tracking and the filters on the viewport and header let eventFilter see pointer moves
    // made without a button held down.
    resultsGrid->viewport()->setMouseTracking(true);
    header->setMouseTracking(true);
    resultsGrid->viewport()->installEventFilter(this);
    header->installEventFilter(this);
    layout->addWidget(resultsGrid, 1);
}

void ContactFiltersWindow::buildButtons(QVBoxLayout* layout) {
    // Along the bottom edge: Filter, the bulk e-mail group, Report...
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    filterButton = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                   QStringLiteral("Filter"), this);
    filterButton->setObjectName(QStringLiteral("BitBtn1"));
    connectAction(filterButton, &QPushButton::clicked, this, [this] { runFilter(); });

    bulkEmailGroup =
        new QGroupBox(QStringLiteral("Send bulk email to all the filtering results"), this);
    bulkEmailGroup->setObjectName(QStringLiteral("GroupBox1"));
    auto* mail = new QHBoxLayout(bulkEmailGroup);
    mail->setContentsMargins(6, 2, 6, 4);
    mail->setSpacing(4);
    senderEmailLabel = new QLabel(QStringLiteral("Your email address"), bulkEmailGroup);
    senderEmailLabel->setObjectName(QStringLiteral("Label3"));
    senderEmailEdit = new QLineEdit(bulkEmailGroup);
    senderEmailEdit->setObjectName(QStringLiteral("Edit1"));
    bulkEmailButton = new QToolButton(bulkEmailGroup);
    bulkEmailButton->setObjectName(QStringLiteral("SpeedButton1"));
    bulkEmailButton->setIcon(envelopeIcon());
    bulkEmailButton->setAutoRaise(true);
    bulkEmailButton->setCursor(Qt::PointingHandCursor);
    bulkEmailButton->setToolTip(QStringLiteral("Send bulk email to all the filtering results"));
    connectAction(bulkEmailButton, &QToolButton::clicked, this, [this] { sendBulkEmail(); });
    mail->addWidget(senderEmailLabel);
    mail->addWidget(senderEmailEdit, 1);
    mail->addWidget(bulkEmailButton);

    reportButton = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                   QStringLiteral("Report..."), this);
    reportButton->setObjectName(QStringLiteral("BitBtn4"));
    reportButton->setCursor(Qt::PointingHandCursor);
    connectAction(reportButton, &QPushButton::clicked, this, [this] { previewReport(); });

    bottom->addWidget(filterButton, 0, Qt::AlignBottom);
    bottom->addWidget(bulkEmailGroup, 1);
    bottom->addWidget(reportButton, 0, Qt::AlignBottom);
    layout->addLayout(bottom);
}

ContactFiltersWindow::~ContactFiltersWindow() = default;

void ContactFiltersWindow::makeCriterion(int index, QWidget* parent) {
    Criterion& c = criteria_[size_t(index)];
    c.definition = &filterCriteria()[size_t(index)];
    const FilterCriterion& d = *c.definition;
    c.box = new QCheckBox(QString::fromUtf8(d.caption), parent);
    c.box->setObjectName(QString::fromLatin1(d.checkBox));
    c.box->setToolTip(QString::fromUtf8(d.hint));
    // A criterion with a values list gets a fixed drop-down; one without gets a free-text edit.
    if (d.values) {
        c.list = new ComboBox(parent);
        c.list->setEditable(false);
        c.list->addItems(d.values());
        // No value is chosen at first, so a ticked box left alone counts as empty.
        c.list->setCurrentIndex(-1);
        c.list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c.list->setMinimumContentsLength(6);
        // The open list shows every value whole, however narrow the box.
        c.list->view()->setMinimumWidth(c.list->view()->sizeHintForColumn(0) + 8);
        // The closed box may be too narrow for the longer values: the chosen one is
        // also given whole as the box's hint.
        QComboBox* list = c.list;
        // Connected with the list as context, so the connection ends when the list is destroyed.
        connect(list, &QComboBox::currentTextChanged, list,
                [list](const QString& text) { list->setToolTip(text); });
    } else {
        c.edit = new QLineEdit(parent);
        // The table sets upperCase only for the two postal codes; the comparison ignores the case
        // of A to Z in any event.
        if (d.upperCase)
            (new TypingValidator(c.edit))->setUpperCase(true);
    }
    QWidget* control = c.control();
    control->setObjectName(QString::fromLatin1(d.valueControl));
    control->setMinimumWidth(40);
    control->setFixedHeight(kControlHeight);
    c.box->setFixedHeight(kControlHeight);
    // The row keeps its place while the control is hidden.
    QSizePolicy policy = control->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    policy.setRetainSizeWhenHidden(true);
    control->setSizePolicy(policy);
    QCheckBox* box = c.box;
    // Only clicked is connected. setChecked called from code does not emit it, so resets must call
    // setCriterionShown themselves.
    connectAction(box, &QCheckBox::clicked, this, [this, box] { toggleCriterion(box); });
}

const ContactFiltersWindow::Criterion* ContactFiltersWindow::criterion(const QString& field) const {
    // Linear search by the definition's field name; returns nullptr for any other name.
    for (const Criterion& c : criteria_)
        if (field == QLatin1String(c.definition->field))
            return &c;
    return nullptr;
}

QCheckBox* ContactFiltersWindow::checkBox(const QString& field) const {
    const Criterion* c = criterion(field);
    return c ? c->box : nullptr;
}

QWidget* ContactFiltersWindow::valueControl(const QString& field) const {
    const Criterion* c = criterion(field);
    return c ? c->control() : nullptr;
}

void ContactFiltersWindow::setReportViewer(ReportViewer* viewer) {
    viewer_ = viewer;
}

void ContactFiltersWindow::openForCurrentCompany() {
    // When the People data set is closed or has no records, the dialog says so and does not open;
    // otherwise it runs modally.
    const DataSet& people = *data_.PeopleCompanyDet;
    if (!people.active() || people.isEmpty()) {
        messageBoxes().show(MessageKind::Information, QStringLiteral("The database is empty."));
        return;
    }
    exec();
}

void ContactFiltersWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show the program asks for centres and resets the window; a show from the window
    // system, such as a restore, keeps its state.
    if (event->spontaneous())
        return;
    move((px::screen().width() - width()) / 2, (px::screen().height() - height()) / 2);
    runUserAction([this] { resetForShow(); });
}

void ContactFiltersWindow::resetForShow() {
    resetGrid();
    results_.reset();
    setResultActionsEnabled(false);
    for (Criterion& c : criteria_) {
        // setChecked emits no clicked signal, so the control is hidden and cleared here directly.
        c.box->setChecked(false);
        setCriterionShown(c, false);
    }
}

void ContactFiltersWindow::setCriterionShown(Criterion& c, bool shown) {
    QWidget* control = c.control();
    // Hiding also clears the value, so a box ticked again starts with nothing in it.
    if (!shown) {
        if (c.list)
            c.list->setCurrentIndex(-1);
        else
            c.edit->clear();
    }
    control->setEnabled(shown);
    control->setVisible(shown);
}

void ContactFiltersWindow::toggleCriterion(QCheckBox* box) {
    // Finds the criterion by its box; the box's new state decides whether its control is shown.
    for (Criterion& c : criteria_)
        if (c.box == box)
            setCriterionShown(c, box->isChecked());
}

void ContactFiltersWindow::resetGrid() {
    // The results are dropped before the widths are put back, leaving the grid empty and scrolled
    // to the top.
    model_->setResults(nullptr);
    for (int column = 0; column < FilterResultsModel::kColumns; ++column)
        resultsGrid->setColumnWidth(column, kColumnWidths[column]);
    resultsGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    resultsGrid->scrollToTop();
}

void ContactFiltersWindow::setResultActionsEnabled(bool enabled) {
    reportButton->setEnabled(enabled);
    // The report button and the bulk e-mail button always share one state.
    bulkEmailButton->setEnabled(enabled);
}

void ContactFiltersWindow::runFilter() {
    // The previous results are removed before the run, so if the run fails none of them remain and
    // the buttons stay off.
    setResultActionsEnabled(false);
    model_->setResults(nullptr);
    results_.reset();

    // A ticked box left without a value is dropped.
    std::vector<ActiveCriterion> active;
    for (Criterion& c : criteria_) {
        if (!c.box->isChecked())
            continue;
        const QString value = c.value();
        // An empty value unticks the box and hides its control, so the window shows the criterion
        // as unused.
        if (value.isEmpty()) {
            c.box->setChecked(false);
            setCriterionShown(c, false);
            continue;
        }
        active.push_back({QString::fromLatin1(c.definition->field), value});
    }

    // The results are shared, read-only, between the window and the grid model.
    auto results =
        std::make_shared<const FilterResults>(runContactFilter(*data_.PeopleCompanyDet, active));
    results_ = results;
    model_->setResults(results);
    // Report and bulk e-mail are enabled only when at least one contact matched.
    setResultActionsEnabled(results->count() >= 1);
}

int ContactFiltersWindow::resultCount() const {
    // Zero before any filtering and after a reset.
    return results_ ? results_->count() : 0;
}

QStringList ContactFiltersWindow::filteringText() const {
    // Empty until a filtering has run.
    return results_ ? results_->textLines() : QStringList();
}

// Grid coordinates are returned as column, then row.
std::pair<int, int> ContactFiltersWindow::cellAt(const QPoint& pos) const {
    return gridCellAt(*resultsGrid, pos);
}

QString ContactFiltersWindow::cellText(int column, int row) const {
    return gridCellText(*model_, column, row);
}

void ContactFiltersWindow::hoverResults(const QPoint& pos) {
    showCellLink(*resultsGrid, pos, FilterResultsModel::kEmailColumn, kSendEmail);
}

void ContactFiltersWindow::releaseOnResults(Qt::MouseButton, const QPoint& pos) {
    const auto [column, row] = cellAt(pos);
    // Only a cell of the e-mail column at row 1 or beyond opens a mail link to its text.
    if (column == FilterResultsModel::kEmailColumn && row >= 1)
        shell().openUrl(MailLinks::toAddress(cellText(column, row)));
}

void ContactFiltersWindow::sendBulkEmail() {
    const QString own = senderEmailEdit->text();
    // Without the sender's address no link is opened; before any filtering the list of blind
    // copies is empty.
    if (own.isEmpty()) {
        messageBoxes().show(MessageKind::Error,
                            QStringLiteral("You must enter your email address."));
        return;
    }
    shell().openUrl(MailLinks::withBlindCopies(own, results_ ? results_->emails() : QStringList()));
}

void ContactFiltersWindow::previewReport() {
    // A viewer set with setReportViewer is used when there is one; otherwise the window makes a
    // viewer of its own once and keeps it.
    if (!viewer_ && !ownViewer_)
        ownViewer_ = std::make_unique<QtReportViewer>(this);
    FilteringReport(filteringText()).preview(viewer_ ? *viewer_ : *ownViewer_);
}

bool ContactFiltersWindow::eventFilter(QObject* watched, QEvent* event) {
    // routeGridMouse handles the moves and releases on the results grid's viewport and header; any
    // event it does not consume goes on to the dialog.
    const bool consumed = routeGridMouse(
        *resultsGrid, watched, event, [this](const QPoint& pos) { hoverResults(pos); },
        [this](Qt::MouseButton button, const QPoint& pos) { releaseOnResults(button, pos); });
    return consumed || QDialog::eventFilter(watched, event);
}

} // namespace px
