#include "MeetingAlertsModel.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

namespace px {

MeetingAlertsModel::MeetingAlertsModel(QObject* parent) : QAbstractTableModel(parent) {}

void MeetingAlertsModel::setAlerts(std::vector<Alert> alerts) {
    beginResetModel();
    alerts_ = std::move(alerts);
    endResetModel();
}

int MeetingAlertsModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return std::max(1, int(alerts_.size()));
}

int MeetingAlertsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant MeetingAlertsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole: {
        if (row >= int(alerts_.size()))
            return QString();
        const Alert& alert = alerts_[size_t(row)];
        switch (index.column()) {
        case 0:
            return QString::number(row + 1);
        case 1:
            return alert.startTime;
        case 2:
            return alert.endTime;
        case 3:
            return alert.subject;
        default:
            return alert.minutesLeft ? QString::number(*alert.minutesLeft) : QString();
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

QVariant MeetingAlertsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const char* const kHeaders[kColumns] = {"No.", "Start time", "End time", "Subject",
                                                   "Time left (min)"};
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < kColumns ? QString::fromLatin1(kHeaders[section])
                                                  : QVariant();
    return section + 1;
}

Qt::ItemFlags MeetingAlertsModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace px
