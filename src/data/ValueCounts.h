#pragma once

#include "Row.h"

#include <QByteArray>
#include <QHash>

namespace px {

// How many rows hold each value of one column, so that a list of a column's values can
// follow the rows written one by one instead of reading the whole table again. A value
// is its kind and its stored bytes (see kindOf()); nulls are not counted.
class ValueCounts {
public:
    explicit ValueCounts(int column);

    int column() const { return column_; }
    void add(const Row& row) { change(row, +1); }
    void remove(const Row& row) { change(row, -1); }
    void clear();

    // Value -> rows holding it (never 0).
    const QHash<QByteArray, int>& counts() const { return counts_; }
    // Changes each time a value appears or goes, not when only its count changes; never
    // the same for two different counts.
    quint64 valuesVersion() const { return valuesVersion_; }

    // A value in counts(): its kind as the first byte, then its stored bytes (text, blob)
    // or its eight bytes (integer, real).
    static Row::Kind kindOf(const QByteArray& key) { return Row::Kind(key.front()); }
    static QByteArrayView bytesOf(const QByteArray& key) { return QByteArrayView(key).sliced(1); }

private:
    int column_;
    QHash<QByteArray, int> counts_;
    quint64 valuesVersion_ = 0;
    QByteArray scratch_; // the key of the row at hand
    void change(const Row& row, int by);
};

} // namespace px
