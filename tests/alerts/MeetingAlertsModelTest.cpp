/*
 * Checks MeetingAlertsModel from outside: the headers it gives, the text of each row after
 * setAlerts, and the one blank row it keeps when there are no alerts. Each test attaches
 * QAbstractItemModelTester in fatal mode, so any signal or index that breaks Qt's model rules ends
 * the test at once.
 */
#include "alerts/MeetingAlertsModel.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace px {
namespace {

// Reads every column of one row as display text, so a whole row compares as one list.
QStringList rowTexts(const MeetingAlertsModel& model, int row) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells << model.index(row, column).data().toString();
    return cells;
}

TEST(MeetingAlertsModel, NumbersEachAlertUnderFiveHeaders) {
    MeetingAlertsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column)
        headers << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers,
              QStringList({"No.", "Start time", "End time", "Subject", "Time left (min)"}));

    // The third alert has no times, subject or minutes left; its row still gets its number, 3.
    model.setAlerts({{"9:30 AM", "10:00 AM", "Demo", 15},
                     {"9:30 AM", "", "Call Bob", 0},
                     {"", "", "", std::nullopt}});
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(rowTexts(model, 0), QStringList({"1", "9:30 AM", "10:00 AM", "Demo", "15"}));
    EXPECT_EQ(rowTexts(model, 1), QStringList({"2", "9:30 AM", "", "Call Bob", "0"}));
    EXPECT_EQ(rowTexts(model, 2), QStringList({"3", "", "", "", ""}));
    for (int column = 0; column < model.columnCount(); ++column)
        EXPECT_FALSE(model.flags(model.index(0, column)) & Qt::ItemIsEditable);
}

TEST(MeetingAlertsModel, KeepsOneEmptyRowWithoutAlerts) {
    MeetingAlertsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QStringList empty(5, QString());
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(rowTexts(model, 0), empty);
    model.setAlerts({{"9:30 AM", "10:00 AM", "Demo", 15}});
    // An empty set does not leave zero rows: the model falls back to the single blank row it
    // starts with.
    model.setAlerts({});
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(rowTexts(model, 0), empty);
}

} // namespace
} // namespace px
