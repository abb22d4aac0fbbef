#include "ImportBatch.h"

namespace px {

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
    const qint64 index = error.row - firstWaiting_;
    std::optional<RecordPlace> place;
    if (index >= 0 && index < qint64(waiting_.size()))
        place = waiting_[size_t(index)];
    waiting_.clear();
    throw ImportStopped{error.message(), place};
}

} // namespace px
