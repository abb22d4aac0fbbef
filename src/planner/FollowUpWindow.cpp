#include "FollowUpWindow.h"

#include "OrderValue.h"
#include "controls/DBGrid.h"
#include "controls/DBNavigator.h"
#include "controls/DatePicker.h"
#include "controls/DialogKeys.h"
#include "controls/FixedDialog.h"
#include "controls/GridDelegate.h"
#include "controls/UserAction.h"
#include "data/MainDataModule.h"
#include "data/ValueLists.h"
#include "platform/Platform.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace px {

namespace {

constexpr int kMargin = 8;
constexpr int kContactRows = 6;
constexpr int kFollowUpRows = 8;

const QString kFollowUpDate = QStringLiteral("FUDate");
const QString kOrderDate = QStringLiteral("ExpectedOrderDate");

GridColumn column(const char* field, const char* title, int width) {
    GridColumn c;
    c.field = QString::fromLatin1(field);
    c.title = QString::fromLatin1(title);
    c.width = width;
    return c;
}

// A contacts column titled with its field name.
GridColumn fieldColumn(const char* field, int width) {
    return column(field, field, width);
}

GridColumn dateColumn(const char* field, const char* title, int width) {
    GridColumn c = column(field, title, width);
    c.readOnly = true;
    c.editButton = true;
    return c;
}

GridColumn listColumn(const char* field, const char* title, int width, const QStringList& values,
                      int rows = 0) {
    GridColumn c = column(field, title, width);
    c.pickList = values;
    c.listRows = rows;
    return c;
}

QVariant orderValueFromText(const QString& typed) {
    const std::optional<qint64> value =
        readOrderValue(typed, regional().groupSeparator(), regional().decimalSeparator());
    return value ? QVariant(*value) : QVariant();
}

// The height of a grid showing `rows` rows under its titles, without a scroll bar across.
int gridHeight(const DBGrid* grid, int rows) {
    return grid->horizontalHeader()->sizeHint().height() +
           rows * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth();
}

// The width that shows every column of the grid, the row indicator and a scroll bar down.
int gridWidth(const DBGrid* grid) {
    int width = grid->verticalHeader()->width() + 2 * grid->frameWidth() +
                grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        width += grid->columnWidth(c);
    return width;
}

// The widths given are the least: a column is widened to show its whole title, and a
// date cell its whole date beside its "..." button, whatever the font.
void widenToContents(DBGrid* grid) {
    const QString longDate = regional().formatShortDate(QDate(2000, 12, 28));
    const int row = grid->verticalHeader()->defaultSectionSize();
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        int least = grid->horizontalHeader()->sectionSizeHint(c);
        if (grid->columns().value(c).editButton)
            least =
                std::max(least, grid->fontMetrics().horizontalAdvance(longDate) +
                                    GridDelegate::buttonRect(QRect(0, 0, 100, row)).width() + 8);
        grid->setColumnWidth(c, std::max(grid->columnWidth(c), least));
    }
}

} // namespace

FollowUpWindow::FollowUpWindow(MainDataModule& data, QWidget* parent)
    : QDialog(parent), data_(data) {
    setObjectName(QStringLiteral("FollowUpForm"));
    setWindowTitle(QStringLiteral("Follow-up Activities"));
    makeFixedDialog(this);
    // Two wide grids in one window: the compact font of the other grid windows.
    QFont compact = font();
    compact.setPointSizeF(8);
    setFont(compact);

    headingLabel =
        new QLabel(QStringLiteral("Follow-up activities, history, and milestones"), this);
    headingLabel->setObjectName(QStringLiteral("Label1"));
    QFont heading = headingLabel->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.2);
    headingLabel->setFont(heading);

    buildContactsGrid();
    buildFollowUpsGrid();
    buildButtons();

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    bottom->addWidget(navigator);
    bottom->addStretch(1);
    bottom->addWidget(databaseUsageButton);
    bottom->addWidget(reportButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(6);
    layout->addWidget(headingLabel);
    layout->addWidget(contactsGrid);
    layout->addWidget(followUpsGrid);
    layout->addLayout(bottom);

    // Every follow-up column in sight; the contacts grid takes the same width.
    widenToContents(contactsGrid);
    widenToContents(followUpsGrid);
    const int width = gridWidth(followUpsGrid);
    contactsGrid->setFixedSize(width, gridHeight(contactsGrid, kContactRows));
    followUpsGrid->setFixedSize(width, gridHeight(followUpsGrid, kFollowUpRows));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter belongs to the grid's cells and Esc to the row being typed: neither closes
    // the window, which closes by its close box only.
    setDefaultButton(this);
    keepOpenOnEscape(this);
    setReportCommand({});
    setDatabaseUsageCommand({});
}

void FollowUpWindow::buildContactsGrid() {
    contactsGrid = new DBGrid(QStringLiteral("DBGrid1"), data_.PeopleCompanyDS,
                              {fieldColumn("Title", 30), fieldColumn("Name", 100),
                               fieldColumn("Gender", 40), column("PersonType", "Type", 55),
                               column("CustoemrImportance", "Importance", 60),
                               column("EducationLevel", "Education", 75),
                               fieldColumn("Profession", 75), fieldColumn("Company", 100),
                               column("JobTitle", "Job title", 80), fieldColumn("Income", 117)},
                              this);
    contactsGrid->setReadOnly(true);
    contactsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    contactsGrid->horizontalHeader()->setStretchLastSection(true);
}

void FollowUpWindow::buildFollowUpsGrid() {
    GridColumn orderValue = column("ExpextedOrderValue", "Expected order value", 110);
    orderValue.fromText = orderValueFromText;
    followUpsGrid =
        new DBGrid(QStringLiteral("DBGrid2"), data_.FollowUpDS,
                   {dateColumn("FUDate", "Follow-up date", 80),
                    listColumn("ContactMethod", "Contact method", 80, lists::contactMethod(), 6),
                    column("ProductsInterestedIn", "Offered solution", 105),
                    listColumn("SaleStatus", "Status", 135, lists::saleStatus()),
                    listColumn("RoleInSale", "Role", 85, lists::roleInSale(), 6), orderValue,
                    dateColumn("ExpectedOrderDate", "Expected order date", 110),
                    column("FUDescription", "Description", 255)},
                   this);
    connect(followUpsGrid, &DBGrid::editButtonClicked, this,
            [this](int column) { pickDateCell(column); });
}

void FollowUpWindow::buildButtons() {
    navigator = new DBNavigator(QStringLiteral("DBNavigator1"), data_.FollowUpDS, this);

    reportButton = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                   QStringLiteral("Report..."), this);
    reportButton->setObjectName(QStringLiteral("BitBtn1"));
    reportButton->setCursor(Qt::PointingHandCursor);
    connect(reportButton, &QPushButton::clicked, this, [this] { previewReport(); });

    databaseUsageButton = new QToolButton(this);
    databaseUsageButton->setObjectName(QStringLiteral("SpeedButton1"));
    databaseUsageButton->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    databaseUsageButton->setAutoRaise(true);
    databaseUsageButton->setCursor(Qt::PointingHandCursor);
    databaseUsageButton->setToolTip(QStringLiteral("Database Usage"));
    connect(databaseUsageButton, &QToolButton::clicked, this, [this] { showDatabaseUsage(); });
}

void FollowUpWindow::setReportCommand(std::function<void()> report) {
    report_ = std::move(report);
    reportButton->setEnabled(bool(report_));
}

void FollowUpWindow::setDatabaseUsageCommand(std::function<void()> show) {
    databaseUsage_ = std::move(show);
    databaseUsageButton->setEnabled(bool(databaseUsage_));
}

void FollowUpWindow::openForCurrentCompany() {
    const DataSet& contacts = *data_.PeopleCompanyDet;
    if (!contacts.active() || contacts.isEmpty()) {
        messageBoxes().show(MessageKind::Information, QStringLiteral("The database is empty."));
        return;
    }
    exec();
}

void FollowUpWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    move((px::screen().width() - width()) / 2, (px::screen().height() - height()) / 2);
    contactsGrid->setFocus();
}

void FollowUpWindow::pickDateCell(int column) {
    if (!picker_)
        return;
    const QString field = followUpsGrid->columns().value(column).field;
    if (field != kOrderDate && field != kFollowUpDate)
        return;
    const std::optional<QDate> date = picker_->pickDate();
    if (!date)
        return;
    // A contact without follow-ups gets a new one, with the date picked.
    DataSet& followUps = *data_.FollowUp;
    runUserAction([&] {
        followUps.edit();
        followUps.setValue(field, *date);
    });
}

void FollowUpWindow::previewReport() {
    // The report shows the activities as saved: the row on screen is saved first, and a
    // row that cannot be saved is reported instead of being left out.
    if (!followUpsGrid->commitEditor())
        return;
    if (!runUserAction([this] { data_.FollowUp->post(); }))
        return;
    if (report_)
        runUserAction(report_);
}

void FollowUpWindow::showDatabaseUsage() {
    if (databaseUsage_)
        runUserAction(databaseUsage_);
}

void FollowUpWindow::saveOnClose() {
    // Nothing is reported here: a value refused in its cell or a row that cannot be
    // saved stays as it is, unsaved, for when the window opens again.
    if (!followUpsGrid->commitEditor(true))
        return;
    try {
        data_.FollowUp->post();
    } catch (...) {
    }
}

void FollowUpWindow::done(int result) {
    saveOnClose();
    QDialog::done(result);
}

} // namespace px
