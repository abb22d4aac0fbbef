#include "ImportSummary.h"

#include <algorithm>

namespace px {

namespace {
// Entries shown: each may take two or three lines of a box, which must fit on a screen.
constexpr int kShownEntries = 10;
constexpr int kNamedPerEntry = 2; // too-long values an entry names
} // namespace

qsizetype characterCount(QByteArrayView utf8) {
    qsizetype count = 0;
    for (char byte : utf8)
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80; // not a continuation
    return count;
}

void ImportSummary::setRecord(qint64 order) {
    record_ = order;
    startEntries_ = entries_;
    startCounts_ = counts_; // a few numbers, into the room they had
}

bool ImportSummary::checkSizes(const RecordPlace& where, const std::vector<SizedValue>& values) {
    QStringList tooLong;
    int more = 0; // beyond those named: an entry stays one line
    for (const SizedValue& v : values) {
        if (v.size <= 0 || v.utf8.size() <= v.size)
            continue; // a character takes at least one byte: no need to count
        const qsizetype characters = characterCount(v.utf8);
        if (characters <= v.size)
            continue;
        if (tooLong.size() == kNamedPerEntry) {
            ++more;
            continue;
        }
        tooLong << QStringLiteral("'%1' is too long (%2 characters, at most %3 are allowed)")
                       .arg(v.label)
                       .arg(characters)
                       .arg(v.size);
    }
    if (tooLong.isEmpty())
        return false;
    if (more > 0)
        tooLong << QStringLiteral("%1 more value(s) are too long").arg(more);
    addEntry(where.label(), tooLong.join(QLatin1String("; ")) + QLatin1Char('.'));
    return true;
}

void ImportSummary::addEntry(const QString& where, const QString& what) {
    if (shown_.size() < size_t(kShownEntries))
        shown_.push_back({record_, where + QStringLiteral(": ") + what});
    ++entries_;
}

void ImportSummary::count(const QString& text, qint64 records) {
    qsizetype kind = kinds_.indexOf(text);
    if (kind < 0) {
        kind = kinds_.size();
        kinds_ << text;
        counts_.push_back(0);
    }
    counts_[size_t(kind)] += records;
}

void ImportSummary::markAdded() {
    // Most records follow one another with nothing said between them: such a record
    // shares the mark of the one before, so a clean file of any length keeps one mark.
    if (!marks_.empty()) {
        const Mark& last = marks_.back();
        if (last.entries == startEntries_ && last.kinds == startCounts_.size() &&
            std::equal(startCounts_.begin(), startCounts_.end(),
                       markedCounts_.begin() + qsizetype(last.firstCount)))
            return;
    }
    marks_.push_back({record_, startEntries_, markedCounts_.size(), startCounts_.size()});
    markedCounts_.insert(markedCounts_.end(), startCounts_.begin(), startCounts_.end());
}

void ImportSummary::restore(qint64 entries, const qint64* counts, size_t kinds) {
    entries_ = entries;
    std::fill(counts_.begin(), counts_.end(), 0);
    std::copy(counts, counts + kinds, counts_.begin());
}

void ImportSummary::forgetFrom(qint64 order) {
    std::erase_if(shown_, [order](const Entry& e) { return e.record >= order; });
    // The mark of the record, or of the last one before it that it shares.
    auto after = std::upper_bound(marks_.begin(), marks_.end(), order,
                                  [](qint64 o, const Mark& m) { return o < m.record; });
    if (order >= record_ || after == marks_.begin()) {
        restore(startEntries_, startCounts_.data(), startCounts_.size());
    } else {
        const auto mark = std::prev(after);
        restore(mark->entries, markedCounts_.data() + mark->firstCount, mark->kinds);
        // A mark that an earlier record made stays for it.
        const auto from = mark->record == order ? mark : after;
        markedCounts_.resize(from == marks_.end() ? markedCounts_.size() : from->firstCount);
        marks_.erase(from, marks_.end());
    }
    setRecord(order);
}

QString ImportSummary::text() const {
    QStringList lines;
    for (const Entry& entry : shown_)
        lines << entry.text;
    if (entries_ > qint64(shown_.size()))
        lines << QStringLiteral("… and %1 more.").arg(entries_ - qint64(shown_.size()));
    for (qsizetype kind = 0; kind < kinds_.size(); ++kind)
        if (counts_[size_t(kind)] > 0)
            lines << kinds_[kind].arg(counts_[size_t(kind)]);
    return lines.join(QLatin1Char('\n'));
}

} // namespace px
