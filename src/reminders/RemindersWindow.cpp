#include "RemindersWindow.h"

#include "Reminders.h"
#include "RemindersModel.h"
#include "controls/DialogKeys.h"
#include "controls/FixedDialog.h"
#include "controls/GridCells.h"
#include "controls/TextGrid.h"
#include "controls/UserAction.h"
#include "data/DataSet.h"
#include "platform/MailLinks.h"
#include "platform/Platform.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace px {

namespace {

constexpr int kColumnWidths[RemindersModel::kColumns] = {25, 125, 55, 65, 80, 150};
constexpr int kClientWidth = 524;
constexpr int kClientHeight = 260;

const QString kRemindersFor = QStringLiteral("Reminders for");
const QString kSendEmail = QStringLiteral("Send email");

} // namespace

RemindersWindow::RemindersWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RemindersForm"));
    setWindowTitle(QStringLiteral("Reminders"));
    makeFixedDialog(this);
    setFixedSize(kClientWidth, kClientHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    label = new QLabel(kRemindersFor, this);
    label->setObjectName(QStringLiteral("Label1"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    layout->addWidget(label);

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("StringGrid1"));
    model_ = new RemindersModel(grid);
    setUpTextGrid(*grid, *model_);
    QHeaderView* header = grid->horizontalHeader();
    grid->viewport()->setMouseTracking(true);
    header->setMouseTracking(true);
    grid->viewport()->installEventFilter(this);
    header->installEventFilter(this);
    layout->addWidget(grid, 1);

    okButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                               QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    setDefaultButton(this, okButton);

    resetGrid();
}

RemindersWindow::~RemindersWindow() = default;

void RemindersWindow::resetGrid() {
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
    if (!companyContacts.active() || companyContacts.isEmpty())
        return;
    if (build(companyContacts, px::clock().now().date()) == 0) {
        messageBoxes().show(MessageKind::Information, QStringLiteral("No reminders for today."));
        return;
    }
    exec();
}

void RemindersWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    move((px::screen().width() - width()) / 2, (px::screen().height() - height()) / 2);
    setLabelForShow();
}

void RemindersWindow::setLabelForShow() {
    label->setText(kRemindersFor);
    const QDateTime now = px::clock().now();
    const QString moment = moment_ == Moment::Date ? px::regional().formatShortDate(now.date())
                                                   : px::regional().formatLongTime(now.time());
    label->setText(label->text() + QLatin1Char(' ') + moment);
}

std::pair<int, int> RemindersWindow::cellAt(const QPoint& pos) const {
    return gridCellAt(*grid, pos);
}

QString RemindersWindow::cellText(int column, int row) const {
    return gridCellText(*model_, column, row);
}

void RemindersWindow::hoverGrid(const QPoint& pos) {
    showCellLink(*grid, pos, RemindersModel::kEmailColumn, kSendEmail);
}

void RemindersWindow::releaseOnGrid(Qt::MouseButton, const QPoint& pos) {
    const auto [column, row] = cellAt(pos);
    if (column != RemindersModel::kEmailColumn || row < 1)
        return;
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
    return consumed || QDialog::eventFilter(watched, event);
}

} // namespace px
