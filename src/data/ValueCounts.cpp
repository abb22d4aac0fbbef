#include "ValueCounts.h"

#include <atomic>

namespace px {

namespace {
// Versions are never reused, not even by the counts of another store (a connection
// opened again), so a list made from other counts is never taken as up to date.
quint64 nextVersion() {
    static std::atomic<quint64> last{0};
    return ++last;
}
} // namespace

ValueCounts::ValueCounts(int column) : column_(column), valuesVersion_(nextVersion()) {}

namespace {
// Written into `key`, whose space is used again from row to row.
void writeKey(const Row& row, int column, QByteArray& key) {
    key.resize(0);
    const Row::Kind kind = row.kind(column);
    switch (kind) {
    case Row::Kind::Null:
        return;
    case Row::Kind::Integer: {
        const qint64 v = row.integer(column);
        key.append(char(kind));
        key.append(reinterpret_cast<const char*>(&v), sizeof v);
        return;
    }
    case Row::Kind::Real: {
        const double v = row.real(column);
        key.append(char(kind));
        key.append(reinterpret_cast<const char*>(&v), sizeof v);
        return;
    }
    case Row::Kind::Text:
    case Row::Kind::Blob:
        key.append(char(kind));
        key.append(row.bytes(column));
        return;
    }
}
} // namespace

void ValueCounts::clear() {
    counts_.clear();
    valuesVersion_ = nextVersion();
}

void ValueCounts::change(const Row& row, int by) {
    writeKey(row, column_, scratch_);
    if (scratch_.isEmpty())
        return;
    auto it = counts_.find(scratch_);
    if (it == counts_.end()) {
        if (by <= 0)
            return; // counted before this row was known: nothing to take away
        counts_.insert(scratch_, by);
        valuesVersion_ = nextVersion();
        return;
    }
    *it += by;
    if (*it <= 0) {
        counts_.erase(it);
        valuesVersion_ = nextVersion();
    }
}

} // namespace px
