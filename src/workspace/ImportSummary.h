#pragma once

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

// The account of what an import left out: one entry per record (at most 20 shown), then
// one line per kind of skipped record that occurred.
class ImportSummary {
public:
    // Adds an entry for each value longer than its field; true when there was one.
    bool checkSizes(const QString& where, const std::vector<SizedValue>& values);
    void addEntry(const QString& where, const QString& what);
    // Counts a skipped record; `text` holds %1 for the number ("%1 duplicate(s) skipped.").
    void count(const QString& text);

    // The text of the second box; empty when nothing was left out.
    QString text() const;

private:
    QStringList entries_;
    std::vector<std::pair<QString, int>> counts_;
};

} // namespace px
