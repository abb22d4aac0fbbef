#pragma once

#include "Reminders.h"

#include <QAbstractTableModel>
#include <vector>

namespace px {

// The reminders grid: the header row is the view's header, row r of the model is grid
// row r + 1. Column 0 numbers the reminders, then name, type, event, mobile and e-mail.
// With no reminder the grid still shows one empty row.
class RemindersModel : public QAbstractTableModel {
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

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<Reminder> reminders_;
};

} // namespace px
