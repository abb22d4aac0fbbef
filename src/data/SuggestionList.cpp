#include "SuggestionList.h"

#include "TextOrder.h"
#include "ValueCounts.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace px {

namespace {

struct Value {
    int rank = 0; // as SQLite orders kinds: numbers, then texts, then blobs
    double number = 0;
    QByteArrayView bytes;
    QString text;
};

// Byte order, as a BINARY index holds the texts.
int compareBytes(QByteArrayView a, QByteArrayView b) {
    const int c = std::memcmp(a.data(), b.data(), size_t(std::min(a.size(), b.size())));
    if (c != 0)
        return c;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

Value valueOf(const QByteArray& key) {
    Value v;
    v.bytes = ValueCounts::bytesOf(key);
    switch (ValueCounts::kindOf(key)) {
    case Row::Kind::Integer: {
        qint64 n;
        std::memcpy(&n, v.bytes.data(), sizeof n);
        v.number = double(n);
        v.text = QString::number(n);
        break;
    }
    case Row::Kind::Real:
        std::memcpy(&v.number, v.bytes.data(), sizeof v.number);
        v.text = QString::number(v.number, 'g', 17);
        break;
    case Row::Kind::Text:
        v.rank = 1;
        v.text = QString::fromUtf8(v.bytes);
        break;
    case Row::Kind::Blob:
    case Row::Kind::Null:
        v.rank = 2;
        v.text = QString::fromUtf8(v.bytes);
        break;
    }
    return v;
}

// The order of the collated list; values the collation holds the same come one after
// another, in byte order.
bool inListOrder(const Value& a, const Value& b) {
    if (a.rank != b.rank)
        return a.rank < b.rank;
    switch (a.rank) {
    case 0:
        return a.number < b.number;
    case 1:
        if (const int c = compareTexts(a.text, b.text); c != 0)
            return c < 0;
        return compareBytes(a.bytes, b.bytes) < 0;
    default:
        return compareBytes(a.bytes, b.bytes) < 0;
    }
}

bool sameEntry(const Value& a, const Value& b) {
    if (a.rank != b.rank)
        return false;
    switch (a.rank) {
    case 0:
        return a.number == b.number;
    case 1:
        return compareTexts(a.text, b.text) == 0;
    default:
        return compareBytes(a.bytes, b.bytes) == 0;
    }
}

} // namespace

QStringList suggestionList(const QHash<QByteArray, int>& counts) {
    std::vector<Value> values;
    values.reserve(size_t(counts.size()));
    for (auto it = counts.keyBegin(); it != counts.keyEnd(); ++it)
        values.push_back(valueOf(*it));
    std::sort(values.begin(), values.end(), inListOrder);
    QStringList items;
    const Value* kept = nullptr;
    for (const Value& v : values) {
        // The index gives the same values in byte order: the first one seen stands for
        // the rest.
        if (kept && sameEntry(*kept, v))
            continue;
        kept = &v;
        if (!v.text.isEmpty())
            items << v.text;
    }
    return items;
}

} // namespace px
