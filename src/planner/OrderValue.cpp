#include "OrderValue.h"

#include "data/DataError.h"

#include <QStringList>

namespace px {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool allDigits(QStringView text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

// The characters taken as the group separator. Where the locale groups with a blank
// (often a no-break space nobody types), any blank between digits counts; where it
// groups with a typographic apostrophe, the plain one counts too.
bool isGroupMark(QChar c, QChar groupSeparator) {
    if (c == groupSeparator)
        return true;
    if (groupSeparator.isSpace())
        return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F);
    if (groupSeparator == QChar(0x2019))
        return c == QLatin1Char('\'');
    return false;
}

// The digits of a number written with or without group separators, or nothing when the
// grouping is not the usual one: a first group of one to three digits, then groups of
// exactly three. "50,00" is refused rather than read as 5000, as it may well be a
// decimal typed with another country's separator.
std::optional<QString> groupedDigits(QStringView text, QChar groupSeparator) {
    QStringList groups;
    QString group;
    for (QChar c : text) {
        if (isGroupMark(c, groupSeparator)) {
            groups << group;
            group.clear();
        } else {
            group += c;
        }
    }
    groups << group;
    for (const QString& g : groups)
        if (!allDigits(g))
            return std::nullopt;
    if (groups.size() > 1) {
        if (groups.front().size() > 3)
            return std::nullopt;
        for (qsizetype i = 1; i < groups.size(); ++i)
            if (groups.at(i).size() != 3)
                return std::nullopt;
    }
    return groups.join(QString());
}

// A number as written, sign and decimals apart: what is wrong with it, if it reads as
// one at all.
bool readsAsNumber(QStringView text, QChar groupSeparator, QChar decimalSeparator) {
    const qsizetype point = text.indexOf(decimalSeparator);
    if (point < 0)
        return groupedDigits(text, groupSeparator).has_value();
    const QStringView whole = text.left(point);
    const QStringView fraction = text.mid(point + 1);
    return (whole.isEmpty() || groupedDigits(whole, groupSeparator)) && allDigits(fraction);
}

[[noreturn]] void refuse(const QString& text, const char* problem, const char* rule) {
    throw DataError(QStringLiteral("'%1' %2. The expected order value %3.")
                        .arg(text, QLatin1String(problem), QLatin1String(rule)));
}

} // namespace

std::optional<qint64> readOrderValue(const QString& typed, QChar groupSeparator,
                                     QChar decimalSeparator) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;

    const bool minus = text.front() == QLatin1Char('-') || text.front() == QChar(0x2212);
    const QStringView body = minus ? QStringView(text).mid(1).trimmed() : QStringView(text);
    if (!readsAsNumber(body, groupSeparator, decimalSeparator))
        refuse(text, "is not a whole number", "is typed with digits only, for example 5000");
    if (minus)
        refuse(text, "is negative", "is 0 or more");
    if (body.contains(decimalSeparator))
        refuse(text, "has decimals", "is a whole number, for example 5000");

    const QString digits = *groupedDigits(body, groupSeparator);
    qsizetype first = 0;
    while (first + 1 < digits.size() && digits.at(first) == QLatin1Char('0'))
        ++first;
    const QStringView significant = QStringView(digits).mid(first);
    bool ok = false;
    const qint64 value = significant.size() <= 18 ? significant.toLongLong(&ok) : 0;
    if (!ok || value > kMaxOrderValue)
        refuse(text, "is too large", "is at most 2147483647");
    return value;
}

} // namespace px
