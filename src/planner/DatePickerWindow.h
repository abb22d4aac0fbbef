#pragma once

#include "controls/DatePicker.h"

#include <QDialog>

class QCalendarWidget;
class QPushButton;

namespace px {

// The one modal date picker, created at start-up once the database is open. Its calendar
// starts at today and is never reset: every showing, from whichever window, starts at the
// date picked or browsed last.
class DatePickerWindow : public QDialog, public DatePicker {
    Q_OBJECT
public:
    explicit DatePickerWindow(QWidget* parent = nullptr);

    // Shows the dialog modally: the calendar's date on OK, nothing on Cancel or the close
    // box.
    std::optional<QDate> pickDate() override;
    // The calendar's current date.
    QDate date() const;

    QCalendarWidget* calendar = nullptr; // MonthCalendar1
    QPushButton* okButton = nullptr;     // OKBtn
    QPushButton* cancelButton = nullptr; // CancelBtn

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace px
