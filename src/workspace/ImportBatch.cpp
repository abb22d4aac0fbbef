/*
 * Wraps BatchInsert so that a row the database refuses can be traced back to the record it came
 * from. add keeps each row's RecordPlace in waiting_, with firstWaiting_ holding the given-row
 * count at the first waiting row, and clears the list once every given row is written. stopAt
 * turns a BatchRowError's row number into an index into that list and rethrows it as
 * ImportStopped.
 */
#include "ImportBatch.h"

namespace px {

namespace {
constexpr qsizetype kQuotedCharacters = 30;
}

QString quotedStart(const QString& value) {
    qsizetype end = 0, characters = 0;
    while (end < value.size() && characters < kQuotedCharacters &&
           value[end].category() != QChar::Other_Control &&
           value[end].category() != QChar::Separator_Line &&
           value[end].category() != QChar::Separator_Paragraph) {
        // A surrogate pair advances two code units but counts as one character.
        end += value[end].isHighSurrogate() && end + 1 < value.size() ? 2 : 1;
        ++characters;
    }
    // A value that fits whole is returned without the ellipsis.
    if (end == value.size())
        return value;
    return value.left(end) + QStringLiteral("…");
}

QString RecordPlace::text(const char* noun) const {
    const QString at = QStringLiteral("%1 %2").arg(QLatin1String(noun)).arg(number);
    return who.isEmpty() ? at : at + QStringLiteral(" (%1)").arg(quotedStart(who));
}

ImportBatch::ImportBatch(Connection& connection, const QString& table, const QStringList& fields)
    : insert_(connection, table, fields) {}

void ImportBatch::add(const std::vector<BatchValue>& values, const RecordPlace& place) {
    if (waiting_.empty())
        firstWaiting_ = insert_.rowsGiven();
    waiting_.push_back(place);
    try {
        insert_.add(values);
    } catch (const BatchRowError& error) {
        stopAt(error);
    }
    forgetWritten();
}

void ImportBatch::flush() {
    try {
        insert_.flush();
    } catch (const BatchRowError& error) {
        stopAt(error);
    }
    forgetWritten();
}

void ImportBatch::commit() {
    flush();
    insert_.commit();
}

void ImportBatch::forgetWritten() {
    if (insert_.rowsWritten() == insert_.rowsGiven())
        waiting_.clear();
}

void ImportBatch::stopAt(const BatchRowError& error) {
    // For example, with firstWaiting_ 100 and error.row 103 the index is 3, the fourth waiting
    // record; an index out of range leaves place empty.
    const qint64 index = error.row - firstWaiting_;
    std::optional<RecordPlace> place;
    if (index >= 0 && index < qint64(waiting_.size()))
        place = waiting_[size_t(index)];
    waiting_.clear();
    throw ImportStopped{error.message(), place};
}

} // namespace px
