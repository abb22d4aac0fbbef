/*
 * Serves the reminder list as the grid's rows, columns 1 onward mapping to Reminder fields in the
 * header order given to NumberedRowsModel.
 */
#include "RemindersModel.h"

namespace px {

RemindersModel::RemindersModel(QObject* parent)
    : NumberedRowsModel({"No.", "Name", "Type", "Event", "Mobile", "Email"}, parent) {}

void RemindersModel::setReminders(std::vector<Reminder> reminders) {
    // The reset brackets the swap so attached views drop their rows before the vector changes.
    beginResetModel();
    reminders_ = std::move(reminders);
    endResetModel();
}

QString RemindersModel::cellText(int row, int column) const {
    const Reminder& r = reminders_[size_t(row)];
    switch (column) {
    case 1:
        return r.name;
    case 2:
        return r.type;
    case 3:
        return r.event;
    case 4:
        return r.mobile;
    // Column 5, and any other column reaching here, gives the e-mail.
    default:
        return r.email;
    }
}

} // namespace px
