#include "ImportSummary.h"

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
    entries_.push_back({record_, where + QStringLiteral(": ") + what});
}

void ImportSummary::count(const QString& text, qint64 records) {
    qsizetype kind = kinds_.indexOf(text);
    if (kind < 0) {
        kind = kinds_.size();
        kinds_ << text;
    }
    counts_.push_back({record_, int(kind), records});
}

void ImportSummary::forgetFrom(qint64 order) {
    std::erase_if(entries_, [order](const Entry& e) { return e.record >= order; });
    std::erase_if(counts_, [order](const Count& c) { return c.record >= order; });
}

QString ImportSummary::text() const {
    QStringList lines;
    for (size_t i = 0; i < entries_.size() && i < size_t(kShownEntries); ++i)
        lines << entries_[i].text;
    if (entries_.size() > size_t(kShownEntries))
        lines << QStringLiteral("… and %1 more.").arg(entries_.size() - size_t(kShownEntries));
    std::vector<qint64> numbers(size_t(kinds_.size()), 0);
    for (const Count& c : counts_)
        numbers[size_t(c.kind)] += c.records;
    for (qsizetype kind = 0; kind < kinds_.size(); ++kind)
        if (numbers[size_t(kind)] > 0)
            lines << kinds_[kind].arg(numbers[size_t(kind)]);
    return lines.join(QLatin1Char('\n'));
}

} // namespace px
