#include "DatePickerWindow.h"

#include "platform/Platform.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace px {

namespace {

QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    // No tab stop: the keyboard stays in the calendar, whose Enter means OK.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

DatePickerWindow::DatePickerWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PickDateForm"));
    setWindowTitle(QStringLiteral("Pick Date"));

    calendar = new QCalendarWidget(this);
    calendar->setObjectName(QStringLiteral("MonthCalendar1"));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setSelectedDate(px::clock().now().date());
    // The dialog's one state is the date shown: turning the page (arrows, month menu,
    // year box) takes the selection along to the same day of the new month, or to its
    // last day when the month is shorter, so OK never returns a date out of sight.
    connect(calendar, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        const QDate selected = calendar->selectedDate();
        if (selected.year() == year && selected.month() == month)
            return;
        const QDate first(year, month, 1);
        calendar->setSelectedDate(
            QDate(year, month, std::min(selected.day(), first.daysInMonth())));
    });
    // A double click (the calendar's "activated") deliberately confirms nothing: only OK
    // hands a date back, so a stray double click while browsing cannot fill a field.
    // The calendar keeps Enter for itself, so the default button hears it from here.
    if (auto* view = calendar->findChild<QAbstractItemView*>())
        view->installEventFilter(this);

    okButton = makeButton(QStringLiteral("OK"), QStringLiteral("OKBtn"), this);
    okButton->setDefault(true);
    cancelButton = makeButton(QStringLiteral("Cancel"), QStringLiteral("CancelBtn"), this);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendar);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Centred on the screen rather than over whichever window asks for a date.
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

std::optional<QDate> DatePickerWindow::pickDate() {
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return date();
}

bool DatePickerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            okButton->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QDate DatePickerWindow::date() const {
    return calendar->selectedDate();
}

} // namespace px
