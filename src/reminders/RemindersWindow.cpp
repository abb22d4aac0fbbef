/*
 * Shows the day's reminders in a text grid backed by RemindersModel. build and setReminders empty
 * the grid first; openForCompany builds from the platform clock's date and opens the dialog
 * modally only when something is due. Mouse moves and releases on the grid and its header reach
 * eventFilter, which routes them to hoverGrid, showing the e-mail cell as a link, and
 * releaseOnGrid, opening a mail with a greeting subject.
 */
#include "RemindersWindow.h"

#include "Reminders.h"
#include "RemindersModel.h"
#include "controls/GridCells.h"
#include "controls/TextGrid.h"
#include "controls/UserAction.h"
#include "data/DataSet.h"
#include "platform/MailLinks.h"
#include "platform/Platform.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

namespace px {

namespace {

// One width per column in the model's order, from No. to Email.
constexpr int kColumnWidths[RemindersModel::kColumns] = {25, 125, 55, 65, 80, 150};
constexpr QSize kClientSize(524, 260);

const QString kSendEmail = QStringLiteral("Send email");

} // namespace

RemindersWindow::RemindersWindow(QWidget* parent)
    : TextListDialog(QStringLiteral("RemindersForm"), QStringLiteral("Reminders"), kClientSize,
                     QStringLiteral("Reminders for"), parent) {
    model_ = new RemindersModel(grid);
    showModel(*model_);
    QHeaderView* header = grid->horizontalHeader();
    // Tracking delivers moves without a pressed button, which hoverGrid needs to show the link.
    grid->viewport()->setMouseTracking(true);
    header->setMouseTracking(true);
    grid->viewport()->installEventFilter(this);
    header->installEventFilter(this);
    // Starts with an empty grid at the fixed column widths.
    resetGrid();
}

RemindersWindow::~RemindersWindow() = default;

void RemindersWindow::resetGrid() {
    // An empty list leaves the grid with its one empty row.
    model_->setReminders({});
    resetTextGrid(*grid, kColumnWidths);
}

int RemindersWindow::build(DataSet& contacts, const QDate& today) {
    resetGrid();
    setReminders(buildReminders(contacts, today));
    return reminderCount();
}

void RemindersWindow::setReminders(std::vector<Reminder> reminders) {
    resetGrid();
    model_->setReminders(std::move(reminders));
}

int RemindersWindow::reminderCount() const {
    return int(model_->reminders().size());
}

void RemindersWindow::openForCompany(DataSet& companyContacts) {
    // An inactive or empty data set gives neither a message nor the window.
    if (!companyContacts.active() || companyContacts.isEmpty())
        return;
    // The date comes from the platform clock, so a fake clock decides which day is searched.
    if (build(companyContacts, px::clock().now().date()) == 0) {
        messageBoxes().show(MessageKind::Information, QStringLiteral("No reminders for today."));
        return;
    }
    exec();
}

QString RemindersWindow::labelMoment() const {
    const QDateTime now = px::clock().now();
    return moment_ == Moment::Date ? px::regional().formatShortDate(now.date())
                                   : px::regional().formatLongTime(now.time());
}

void RemindersWindow::hoverGrid(const QPoint& pos) {
    showCellLink(*grid, pos, RemindersModel::kEmailColumn, kSendEmail);
}

void RemindersWindow::releaseOnGrid(Qt::MouseButton, const QPoint& pos) {
    const auto [column, row] = cellAt(pos);
    // Row 0 is the header, so only rows from 1 can hold a mail address.
    if (column != RemindersModel::kEmailColumn || row < 1)
        return;
    // The event text tells a reminder row from the empty row, which has none.
    const QString event = cellText(RemindersModel::kEventColumn, row);
    QString subject;
    if (event == QLatin1String(kBirthdayEvent))
        subject = QStringLiteral("Happy Birthday");
    else if (event == QLatin1String(kAnniversaryEvent))
        subject = QStringLiteral("Happy Anniversary");
    else
        return; // the empty row of a grid without reminders
    // A desktop without a mail program opens nothing; that is not reported.
    shell().openUrl(MailLinks::withSubject(cellText(column, row), subject));
}

bool RemindersWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool consumed = routeGridMouse(
        *grid, watched, event, [this](const QPoint& pos) { hoverGrid(pos); },
        [this](Qt::MouseButton button, const QPoint& pos) { releaseOnGrid(button, pos); });
    // Events the grid routing did not consume go on to QDialog.
    return consumed || QDialog::eventFilter(watched, event);
}

} // namespace px
