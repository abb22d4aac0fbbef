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

// The account of what an import left out: one entry per record (at most 10 shown), then
// one line per kind of skipped record that occurred. What it is told belongs to the
// record at hand, so that an import that stops at a record can take back what it said of
// the records from there on.
class ImportSummary {
public:
    // The record (its position in the file) that what follows is about.
    void setRecord(qint64 order) { record_ = order; }
    // Adds an entry for each value longer than its field; true when there was one.
    bool checkSizes(const RecordPlace& where, const std::vector<SizedValue>& values);
    void addEntry(const QString& where, const QString& what);
    // Counts skipped records; `text` holds %1 for the number ("%1 duplicate(s) skipped.").
    void count(const QString& text, qint64 records = 1);
    // Forgets what was said of the record at `order` and those after it.
    void forgetFrom(qint64 order);

    // The text of the second box; empty when nothing was left out.
    QString text() const;

private:
    struct Entry {
        qint64 record;
        QString text;
    };
    struct Count {
        qint64 record;
        int kind; // index into kinds_
        qint64 records;
    };
    qint64 record_ = 0;
    std::vector<Entry> entries_;
    std::vector<Count> counts_;
    QStringList kinds_; // the count texts, in the order they first occurred
};

} // namespace px
