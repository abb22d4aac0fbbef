#pragma once

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <functional>

class QCalendarWidget;
class QLabel;
class QToolButton;
class QWindow;

namespace px {

class DBEdit;
class DBGrid;
class DBNavigator;
class MainDataModule;

// "Calendar/Planner": the user picks a day in the month calendar and plans its events
// in the grid below (DaysTable and DayEvents). Created once at start-up, before the
// database is open, and reused; closing it only hides it.
//
// Showing the window, and each time it becomes the program's active window again, takes
// it back to today. Only a change of window inside Pellucor counts as becoming active:
// the window watches which window of the program has the keyboard focus
// (QGuiApplication::focusWindowChanged). When the user works in another program, no
// window of ours has it (the platform reports none), so coming back from there finds no
// previous window and changes nothing; coming back from the database-usage window, or
// from the main window at opening, does. Drop-down lists and menus are windows of their
// own but no change of window for the user: they are passed over.
class CalendarWindow : public QDialog {
    Q_OBJECT
public:
    explicit CalendarWindow(MainDataModule& data, QWidget* parent = nullptr);

    // What the "Database Usage" button shows; wired once at start-up.
    void setDatabaseUsage(std::function<void()> show);

    QCalendarWidget* calendar = nullptr;        // MonthCalendar1
    QLabel* eventsForLabel = nullptr;           // Label1: "Events for"
    DBEdit* dayEdit = nullptr;                  // DBEdit1: DaysTable.Day
    DBGrid* eventsGrid = nullptr;               // DBGrid1: DayEvents
    DBNavigator* eventsNavigator = nullptr;     // DBNavigator1
    QToolButton* databaseUsageButton = nullptr; // SpeedButton1: "Database Usage"

    // Handlers; each comment gives the handler name it stands for.
    void selectDay(const QDate& date); // MonthCalendar1Click
    void selectToday();                // FormShow, FormActivate
    void showDatabaseUsage();          // SpeedButton1Click

protected:
    void showEvent(QShowEvent* event) override;

private:
    MainDataModule& data_;
    std::function<void()> databaseUsage_;
    // The window of the program that last had the focus; null while another program has.
    QPointer<QWindow> lastFocus_;

    void focusMoved(QWindow* now);
};

} // namespace px
