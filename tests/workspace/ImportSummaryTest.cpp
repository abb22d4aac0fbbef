/*
 * Tests ImportSummary, which gathers what an import says about the records it reads. Each record
 * is opened with setRecord, and then count, addEntry or markAdded tie a message to that record.
 * count adds to a tally kept per message template. addEntry keeps a text under the record's label.
 * forgetFrom(n) takes back whatever records n and later said. text() lists the entries first and
 * then one line per template with its total. Two tests measure heap growth with allocatedBytes to
 * check that the summary keeps numbers and not the records it counted.
 */
#include "workspace/ImportSummary.h"

#include "AllocatedBytes.h"

#include <gtest/gtest.h>

namespace px {
namespace {

TEST(ImportSummaryTest, KeepsNumbersNotTheRecordsItCounted) {
    ImportSummary summary;
    const QString empty = QStringLiteral("%1 empty line(s) skipped.");
    const QString nameless = QStringLiteral("%1 line(s) without a name skipped.");
    summary.setRecord(1);
    summary.count(empty);
    // Measured after the first count, so the tally for the empty template already exists. Only the
    // nameless template's first use and any growth per record are left to show up.
    const size_t before = allocatedBytes();
    for (qint64 line = 2; line <= 1'000'000; ++line) {
        summary.setRecord(line);
        summary.count(line % 2 ? empty : nameless);
    }
    EXPECT_LT(allocatedBytes() - before, 4096u) << "an object per record counted";
    EXPECT_EQ(summary.text(), "500000 empty line(s) skipped.\n"
                              "500000 line(s) without a name skipped.");
}

TEST(ImportSummaryTest, AStopTakesBackWhatWasSaidFromItsRecordOn) {
    const QString duplicates = QStringLiteral("%1 duplicate(s) skipped.");
    const QString empty = QStringLiteral("%1 empty line(s) skipped.");
    const RecordPlace line3{RecordPlace::Line, 3, {}, 3};
    const auto said = [&](qint64 stopAt) {
        ImportSummary summary;
        summary.setRecord(1);
        summary.count(duplicates);
        summary.setRecord(2);
        summary.markAdded(); // a row that waits to be written
        summary.setRecord(3);
        summary.addEntry(line3.label(), QStringLiteral("quoted values were split."));
        summary.markAdded();
        summary.setRecord(4);
        // One call adds 5 to the empty tally, all under record 4.
        summary.count(empty, 5);
        summary.setRecord(9);
        summary.count(duplicates);
        summary.forgetFrom(stopAt);
        return summary.text();
    };
    EXPECT_EQ(said(9), "Line 3: quoted values were split.\n"
                       "1 duplicate(s) skipped.\n"
                       "5 empty line(s) skipped.");
    EXPECT_EQ(said(3), "1 duplicate(s) skipped.");
    EXPECT_EQ(said(2), "1 duplicate(s) skipped.");
}

// A million clean records in a row must not grow the heap by 4096 bytes. forgetFrom(500000) then
// takes back nothing that was said, and record 1's duplicate survives.
TEST(ImportSummaryTest, RecordsAddedWithNothingSaidKeepNoMarkEach) {
    const QString duplicates = QStringLiteral("%1 duplicate(s) skipped.");
    ImportSummary summary;
    summary.setRecord(1);
    summary.count(duplicates);
    summary.setRecord(2);
    summary.markAdded();
    const size_t before = allocatedBytes();
    for (qint64 line = 3; line <= 1'000'000; ++line) {
        summary.setRecord(line);
        summary.markAdded();
    }
    EXPECT_LT(allocatedBytes() - before, 4096u) << "a mark per record added";
    summary.forgetFrom(500'000);
    EXPECT_EQ(summary.text(), "1 duplicate(s) skipped.");
}

TEST(ImportSummaryTest, AStopInARunOfCleanRecordsKeepsWhatCameBefore) {
    const QString duplicates = QStringLiteral("%1 duplicate(s) skipped.");
    const QString empty = QStringLiteral("%1 empty line(s) skipped.");
    const RecordPlace line6{RecordPlace::Line, 6, {}, 6};
    const auto said = [&](qint64 stopAt) {
        ImportSummary summary;
        summary.setRecord(1);
        summary.count(duplicates);
        summary.setRecord(2);
        summary.markAdded();
        summary.setRecord(3);
        summary.count(empty);
        for (qint64 record : {4, 5}) {
            summary.setRecord(record);
            summary.markAdded();
        }
        summary.setRecord(6);
        summary.addEntry(line6.label(), QStringLiteral("quoted values were split."));
        summary.markAdded();
        for (qint64 record : {7, 8}) {
            summary.setRecord(record);
            summary.markAdded();
        }
        summary.setRecord(9);
        summary.count(empty);
        summary.forgetFrom(stopAt);
        // What follows the stop is counted again from there.
        summary.setRecord(stopAt + 1);
        summary.count(duplicates);
        return summary.text();
    };
    const struct {
        qint64 stopAt;
        const char* text;
    } cases[] = {
        {2, "2 duplicate(s) skipped."},
        {5, "2 duplicate(s) skipped.\n1 empty line(s) skipped."},
        {6, "2 duplicate(s) skipped.\n1 empty line(s) skipped."},
        {8, "Line 6: quoted values were split.\n2 duplicate(s) skipped.\n"
            "1 empty line(s) skipped."},
        {9, "Line 6: quoted values were split.\n2 duplicate(s) skipped.\n"
            "1 empty line(s) skipped."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(said(c.stopAt), QString::fromUtf8(c.text)) << "stopped at " << c.stopAt;
}

} // namespace
} // namespace px
