/*
 * Checks the table model of today's reminders: six read-only columns led by a running number, and
 * a single blank row when there is nothing to show. QAbstractItemModelTester in fatal mode checks
 * the model's consistency on every change it makes during each test.
 */
#include "reminders/RemindersModel.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace px {
namespace {

// Collects the display text of every column in one row, in column order.
QStringList rowTexts(const RemindersModel& model, int row) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells << model.index(row, column).data().toString();
    return cells;
}

TEST(RemindersModel, NumbersEachReminderUnderSixHeaders) {
    RemindersModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column)
        headers << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"No.", "Name", "Type", "Event", "Mobile", "Email"}));

    // Numbers count from 1 in list order, and a contact with two events due takes two rows.
    model.setReminders({{"Ann", "Customer", "Birthday", "555-1", "ann@acme.com"},
                        {"Ann", "Customer", "Anniversary", "555-1", "ann@acme.com"},
                        {"Bob", "", "Birthday", "", ""}});
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(rowTexts(model, 0),
              QStringList({"1", "Ann", "Customer", "Birthday", "555-1", "ann@acme.com"}));
    EXPECT_EQ(rowTexts(model, 1),
              QStringList({"2", "Ann", "Customer", "Anniversary", "555-1", "ann@acme.com"}));
    EXPECT_EQ(rowTexts(model, 2), QStringList({"3", "Bob", "", "Birthday", "", ""}));
    // The last column is checked as a sample of the cells being read-only.
    EXPECT_FALSE(model.flags(model.index(0, 5)) & Qt::ItemIsEditable);
}

TEST(RemindersModel, KeepsOneEmptyRowWithoutReminders) {
    RemindersModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QStringList empty(6, QString());
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(rowTexts(model, 0), empty);
    model.setReminders({{"Ann", "Customer", "Birthday", "555-1", "ann@acme.com"}});
    // Clearing a filled list goes back to the one blank row, not to zero rows.
    model.setReminders({});
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(rowTexts(model, 0), empty);
}

} // namespace
} // namespace px
