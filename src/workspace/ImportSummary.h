#pragma once

#include "ImportBatch.h"
#include "platform/MessageBoxes.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace px {

// A box an import shows when it ends, in order.
struct ImportMessage {
    MessageKind kind;
    QString text;
};
using ImportMessages = std::vector<ImportMessage>;

// Told how far an import has come; returns false when the user cancelled.
using ImportProgress = std::function<bool(qint64 done, qint64 total)>;

// Characters as a reader counts them (code points) in UTF-8 text.
qsizetype characterCount(QByteArrayView utf8);

// One value of a record and the most characters its field holds.
struct SizedValue {
    QString label; // as the file names the column
    QByteArrayView utf8;
    int size; // 0 = no limit
};

// The account of what an import left out: one entry per record (the first 10 shown, then
// how many more), then one line per kind of skipped record that occurred. What it is told
// belongs to the record at hand, so that an import that stops at a record can take back
// what it said of the records from there on. It keeps numbers, not the records: a file of
// millions of skipped lines costs it nothing more than a file of one.
class ImportSummary {
public:
    // The record (its position in the file) that what follows is about; positions only
    // grow.
    void setRecord(qint64 order);
    // Adds an entry for each value longer than its field; true when there was one.
    bool checkSizes(const RecordPlace& where, const std::vector<SizedValue>& values);
    void addEntry(const QString& where, const QString& what);
    // Counts skipped records; `text` holds %1 for the number ("%1 duplicate(s) skipped.").
    void count(const QString& text, qint64 records = 1);
    // The record at hand became a row that may wait to be written with others: the import
    // may still stop there, after later records were accounted for.
    void markAdded();
    // Forgets what was said of the record at `order` and those after it; `order` is the
    // record at hand or one marked added.
    void forgetFrom(qint64 order);

    // The text of the second box; empty when nothing was left out.
    QString text() const;

private:
    struct Entry {
        qint64 record;
        QString text;
    };
    // What had been said when a record began: the entries, and the counts of each kind
    // (kinds that occurred later are 0), stored from `firstCount` in markedCounts_.
    struct Mark {
        qint64 record;
        qint64 entries;
        size_t firstCount, kinds;
    };
    qint64 record_ = 0;
    qint64 entries_ = 0;       // the entries said, shown or not
    std::vector<Entry> shown_; // the first of them
    QStringList kinds_;        // the count texts, in the order they first occurred
    std::vector<qint64> counts_;
    qint64 startEntries_ = 0; // as the record at hand began
    std::vector<qint64> startCounts_;
    std::vector<Mark> marks_;
    std::vector<qint64> markedCounts_;

    void restore(qint64 entries, const qint64* counts, size_t kinds);
};

} // namespace px
