#pragma once

#include "Reminders.h"
#include "controls/TextListDialog.h"

#include <QDate>
#include <vector>

namespace px {

class DataSet;
class RemindersModel;

// "Reminders": the day's birthdays and anniversaries, each with a link that opens a
// greeting mail. Both programs keep one for their whole run; Pellucor lists the current
// company's contacts from its menu, Beaconet every contact from its timer.
class RemindersWindow : public TextListDialog {
    Q_OBJECT
public:
    // What the label gives after "Reminders for": Pellucor's date, Beaconet's time.
    enum class Moment { Date, TimeOfDay };

    explicit RemindersWindow(QWidget* parent = nullptr);
    ~RemindersWindow() override;

    void setMoment(Moment moment) { moment_ = moment; }
    Moment moment() const { return moment_; }

    // Empties the grid and lists the reminders due today among the contacts, leaving
    // the data set on its first record. Returns how many there are. BuildReminders
    int build(DataSet& contacts, const QDate& today);
    // Empties the grid and lists these reminders.
    void setReminders(std::vector<Reminder> reminders);

    // Pellucor's "Reminders..." over the current company's contacts: nothing when the
    // company has none, "No reminders for today." when none is due, else the window,
    // modally. Reminders1Click
    void openForCompany(DataSet& companyContacts);

    // Handlers.
    // Positions in grid's own coordinates; the header row is grid row 0.
    void hoverGrid(const QPoint& pos);                             // StringGrid1MouseMove
    void releaseOnGrid(Qt::MouseButton button, const QPoint& pos); // StringGrid1MouseUp

    // The number of reminders of the last build.
    int reminderCount() const;

protected:
    // Pellucor's date or Beaconet's time of day.
    QString labelMoment() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RemindersModel* model_ = nullptr;
    Moment moment_ = Moment::Date;

    void resetGrid();
};

} // namespace px
