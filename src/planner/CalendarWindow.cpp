#include "CalendarWindow.h"

#include "CalendarDays.h"
#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/DBNavigator.h"
#include "controls/DialogKeys.h"
#include "controls/FixedDialog.h"
#include "controls/UserAction.h"
#include "data/MainDataModule.h"
#include "platform/Platform.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace px {

namespace {

// At least wide enough for the four visible columns side by side, the row indicator and
// a scroll bar.
constexpr int kGridWidth = 620;
constexpr int kGridHeight = 170;

GridColumn column(const char* field, const char* title, int width, QStringList picks = {}) {
    GridColumn c;
    c.field = QString::fromLatin1(field);
    c.title = QString::fromLatin1(title);
    c.width = width;
    c.pickList = std::move(picks);
    return c;
}

// Drop-down lists, menus and tips open windows of their own: none is a window the user
// moves to.
bool isWindowOfItsOwn(const QWindow* window) {
    const Qt::WindowType type = window->type();
    return type == Qt::Window || type == Qt::Dialog;
}

} // namespace

CalendarWindow::CalendarWindow(MainDataModule& data, QWidget* parent)
    : QDialog(parent), data_(data) {
    setObjectName(QStringLiteral("CalendarForm"));
    setWindowTitle(QStringLiteral("Calendar/Planner"));
    makeFixedDialog(this);

    calendar = new QCalendarWidget(this);
    calendar->setObjectName(QStringLiteral("MonthCalendar1"));
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    calendar->setGridVisible(false);
    connect(calendar, &QCalendarWidget::clicked, this, [this](QDate date) { selectDay(date); });

    eventsForLabel = new QLabel(QStringLiteral("Events for"), this);
    eventsForLabel->setObjectName(QStringLiteral("Label1"));
    dayEdit = new DBEdit(QStringLiteral("DBEdit1"), data_.DaysDS, QStringLiteral("Day"), this);
    dayEdit->setReadOnly(true);
    dayEdit->setFocusPolicy(Qt::NoFocus);
    QFont bold = dayEdit->font();
    bold.setBold(true);
    dayEdit->setFont(bold);
    // Greyed like a box that cannot be typed in, the day in red.
    QPalette greyed = dayEdit->palette();
    greyed.setColor(QPalette::Base, greyed.color(QPalette::Window));
    greyed.setColor(QPalette::Text, Qt::red);
    dayEdit->setPalette(greyed);
    dayEdit->setFixedWidth(160);

    const QStringList times = eventTimeChoices();
    eventsGrid = new DBGrid(
        QStringLiteral("DBGrid1"), data_.DayEventsDS,
        {column("StartTime", "Start time", 80, times), column("EndTime", "End time", 80, times),
         column("Action", "Subject", 335),
         column("Reminder", "Reminder", 0, {QStringLiteral("True"), QStringLiteral("False")}),
         column("ReminderBefore", "Alert before (min)", 85, alertMinuteChoices()),
         column("Time", "Alert time", 0)},
        this);
    eventsGrid->setColumnHidden(3, true);
    eventsGrid->setColumnHidden(5, true);
    // The given widths, or the title's when the font needs more to show it whole.
    QHeaderView* header = eventsGrid->horizontalHeader();
    int columnsWidth = 0;
    for (int c = 0; c < eventsGrid->columns().size(); ++c) {
        if (eventsGrid->isColumnHidden(c))
            continue;
        eventsGrid->setColumnWidth(
            c, std::max(eventsGrid->columns()[c].width, header->sectionSizeHint(c)));
        columnsWidth += eventsGrid->columnWidth(c);
    }
    const int scrollBar = eventsGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    eventsGrid->setFixedSize(std::max(kGridWidth, eventsGrid->verticalHeader()->width() +
                                                      columnsWidth + scrollBar +
                                                      2 * eventsGrid->frameWidth()),
                             kGridHeight);

    eventsNavigator = new DBNavigator(QStringLiteral("DBNavigator1"), data_.DayEventsDS, this);
    databaseUsageButton = new QToolButton(this);
    databaseUsageButton->setObjectName(QStringLiteral("SpeedButton1"));
    databaseUsageButton->setAutoRaise(true);
    databaseUsageButton->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    databaseUsageButton->setIconSize(QSize(16, 16));
    databaseUsageButton->setText(QStringLiteral("Database Usage"));
    databaseUsageButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    databaseUsageButton->setToolTip(QStringLiteral("Database Usage"));
    databaseUsageButton->setFocusPolicy(Qt::NoFocus);
    databaseUsageButton->setEnabled(false);
    connect(databaseUsageButton, &QToolButton::clicked, this, [this] { showDatabaseUsage(); });

    auto* day = new QHBoxLayout;
    day->setSpacing(6);
    day->addWidget(eventsForLabel);
    day->addWidget(dayEdit);
    day->addStretch(1);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    bottom->addWidget(eventsNavigator);
    bottom->addStretch(1);
    bottom->addWidget(databaseUsageButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(calendar, 0, Qt::AlignHCenter);
    layout->addLayout(day);
    layout->addWidget(eventsGrid);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter belongs to the grid and Esc cancels its row: neither closes the window.
    setDefaultButton(this);
    keepOpenOnEscape(this);

    lastFocus_ = QGuiApplication::focusWindow();
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            [this](QWindow* now) { focusMoved(now); });

    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void CalendarWindow::setDatabaseUsage(std::function<void()> show) {
    databaseUsage_ = std::move(show);
    databaseUsageButton->setEnabled(bool(databaseUsage_));
}

void CalendarWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Restoring from the task bar is a show too, but not the form's.
    if (!event->spontaneous())
        selectToday();
}

void CalendarWindow::focusMoved(QWindow* now) {
    if (now && !isWindowOfItsOwn(now))
        return;
    QWindow* before = lastFocus_;
    lastFocus_ = now;
    if (!now || now != windowHandle() || !isVisible())
        return;
    // No window before: the user comes back from another program.
    if (before && before != now)
        selectToday();
}

void CalendarWindow::selectToday() {
    const QDate today = clock().now().date();
    calendar->setSelectedDate(today);
    selectDay(today);
}

void CalendarWindow::selectDay(const QDate& date) {
    const QString text = calendarDayText(date);
    dayEdit->setText(text);
    if (runUserAction([&] { selectCalendarDay(*data_.DaysTable, date); })) {
        dayEdit->setText(text);
        return;
    }
    // An event being edited could not be saved: the day it belongs to stays in front,
    // with the event still in the grid for the user to correct or cancel.
    const QString current =
        data_.DaysTable->active() ? data_.DaysTable->text(QStringLiteral("Day")) : QString();
    dayEdit->setText(current);
    if (const std::optional<QDate> shown = regional().parseShortDate(current))
        calendar->setSelectedDate(*shown);
}

void CalendarWindow::showDatabaseUsage() {
    if (databaseUsage_)
        databaseUsage_();
}

} // namespace px
