#pragma once

#include "Reminders.h"
#include "controls/NumberedRowsModel.h"

#include <vector>

namespace px {

// The reminders grid: numbered rows of name, type, event, mobile and e-mail.
class RemindersModel : public NumberedRowsModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 6;
    static constexpr int kEventColumn = 3;
    static constexpr int kEmailColumn = 5;

    explicit RemindersModel(QObject* parent = nullptr);

    // Shows these reminders in place of the ones before; none empties the grid to its
    // one empty row.
    void setReminders(std::vector<Reminder> reminders);
    const std::vector<Reminder>& reminders() const { return reminders_; }

protected:
    int listedRows() const override { return int(reminders_.size()); }
    QString cellText(int row, int column) const override;

private:
    std::vector<Reminder> reminders_;
};

} // namespace px
