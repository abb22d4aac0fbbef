#include "RemindersModel.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

namespace px {

RemindersModel::RemindersModel(QObject* parent) : QAbstractTableModel(parent) {}

void RemindersModel::setReminders(std::vector<Reminder> reminders) {
    beginResetModel();
    reminders_ = std::move(reminders);
    endResetModel();
}

int RemindersModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return std::max(1, int(reminders_.size()));
}

int RemindersModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant RemindersModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole: {
        if (row >= int(reminders_.size()))
            return QString();
        const Reminder& r = reminders_[size_t(row)];
        switch (index.column()) {
        case 0:
            return QString::number(row + 1);
        case 1:
            return r.name;
        case 2:
            return r.type;
        case 3:
            return r.event;
        case 4:
            return r.mobile;
        default:
            return r.email;
        }
    }
    case Qt::BackgroundRole:
        // The numbers column is fixed, drawn like the header.
        if (index.column() == 0)
            return QBrush(QGuiApplication::palette().color(QPalette::Button));
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant RemindersModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const char* const kHeaders[kColumns] = {"No.",   "Name",   "Type",
                                                   "Event", "Mobile", "Email"};
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < kColumns ? QString::fromLatin1(kHeaders[section])
                                                  : QVariant();
    return section + 1;
}

Qt::ItemFlags RemindersModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace px
