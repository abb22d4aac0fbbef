#include "ImportSummary.h"

namespace px {

namespace {
constexpr int kShownEntries = 20;
}

qsizetype characterCount(QByteArrayView utf8) {
    qsizetype count = 0;
    for (char byte : utf8)
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80; // not a continuation
    return count;
}

bool ImportSummary::checkSizes(const QString& where, const std::vector<SizedValue>& values) {
    QStringList tooLong;
    for (const SizedValue& v : values) {
        if (v.size <= 0 || v.utf8.size() <= v.size)
            continue; // a character takes at least one byte: no need to count
        const qsizetype characters = characterCount(v.utf8);
        if (characters > v.size)
            tooLong << QStringLiteral("'%1' is too long (%2 characters, at most %3 are allowed)")
                           .arg(v.label)
                           .arg(characters)
                           .arg(v.size);
    }
    if (tooLong.isEmpty())
        return false;
    addEntry(where, tooLong.join(QLatin1String("; ")) + QLatin1Char('.'));
    return true;
}

void ImportSummary::addEntry(const QString& where, const QString& what) {
    entries_ << where + QStringLiteral(": ") + what;
}

void ImportSummary::count(const QString& text) {
    for (auto& [counted, number] : counts_)
        if (counted == text) {
            ++number;
            return;
        }
    counts_.emplace_back(text, 1);
}

QString ImportSummary::text() const {
    QStringList lines = entries_.mid(0, kShownEntries);
    if (entries_.size() > kShownEntries)
        lines << QStringLiteral("… and %1 more.").arg(entries_.size() - kShownEntries);
    for (const auto& [counted, number] : counts_)
        lines << counted.arg(number);
    return lines.join(QLatin1Char('\n'));
}

} // namespace px
