#include "MeetingAlertsWindow.h"

#include "MeetingAlertsModel.h"
#include "controls/DialogKeys.h"
#include "controls/FixedDialog.h"
#include "controls/GridCells.h"
#include "controls/TextGrid.h"
#include "platform/Platform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace px {

namespace {

constexpr int kColumnWidths[MeetingAlertsModel::kColumns] = {25, 75, 75, 200, 75};
// The five columns whole beside a vertical scroll bar, and six rows.
constexpr int kClientWidth = 488;
constexpr int kClientHeight = 200;

const QString kAlertsFor = QStringLiteral("Alerts for");

} // namespace

MeetingAlertsWindow::MeetingAlertsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MeetingAlertsForm"));
    setWindowTitle(QStringLiteral("Alerts"));
    makeFixedDialog(this);
    setFixedSize(kClientWidth, kClientHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    label = new QLabel(kAlertsFor, this);
    label->setObjectName(QStringLiteral("Label1"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    layout->addWidget(label);

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("StringGrid1"));
    model_ = new MeetingAlertsModel(grid);
    setUpTextGrid(*grid, *model_);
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

    setAlerts({});
}

MeetingAlertsWindow::~MeetingAlertsWindow() = default;

void MeetingAlertsWindow::setAlerts(std::vector<Alert> alerts) {
    model_->setAlerts({});
    resetTextGrid(*grid, kColumnWidths);
    model_->setAlerts(std::move(alerts));
}

int MeetingAlertsWindow::alertCount() const {
    return int(model_->alerts().size());
}

void MeetingAlertsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    move((px::screen().width() - width()) / 2, (px::screen().height() - height()) / 2);
    setLabelForShow();
}

void MeetingAlertsWindow::setLabelForShow() {
    label->setText(kAlertsFor);
    const QString time = px::regional().formatLongTime(px::clock().now().time());
    label->setText(label->text() + QLatin1Char(' ') + time);
}

std::pair<int, int> MeetingAlertsWindow::cellAt(const QPoint& pos) const {
    return gridCellAt(*grid, pos);
}

QString MeetingAlertsWindow::cellText(int column, int row) const {
    return gridCellText(*model_, column, row);
}

} // namespace px
