#include "VCardStructure.h"

#include <QVarLengthArray>
#include <optional>
#include <utility>

namespace px {

namespace {

bool startsWithBlank(QByteArrayView line) {
    return !line.isEmpty() && (line[0] == ' ' || line[0] == '\t');
}

// Where the name and parameters end: the first colon outside double quotes (parameter
// values may be quoted and hold colons). Falls back to the first colon when a quote is
// never closed, so one stray quote does not lose the property.
qsizetype headEnd(QByteArrayView line) {
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return line.indexOf(':');
}

bool isQuotedPrintable(QByteArrayView line) {
    const qsizetype end = headEnd(line);
    return end > 0 && line.first(end).toByteArray().toUpper().contains("QUOTED-PRINTABLE");
}

// BEGIN:VCARD or END:VCARD in any letter case, blanks around the parts allowed.
bool isMarker(QByteArrayView line, QByteArrayView name) {
    // Most lines are properties: their first letter tells them apart at once.
    const QByteArrayView start = line.trimmed();
    if (start.isEmpty() || (start[0] | 0x20) != (name[0] | 0x20))
        return false;
    const qsizetype colon = line.indexOf(':');
    return colon > 0 && line.first(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0 &&
           line.sliced(colon + 1).trimmed().compare("VCARD", Qt::CaseInsensitive) == 0;
}

bool isCardMarker(QByteArrayView line) {
    return isMarker(line, "BEGIN") || isMarker(line, "END");
}

// Joins the physical lines of the property that starts at lines[index] and moves index past
// them. A line starting with a blank continues the one before (the line break and that
// blank go). A quoted-printable value ending in '=' (a soft break) continues on the next
// line whatever it starts with, and an empty line in between does not end it; a card's
// BEGIN or END does.
QByteArray logicalLine(const std::vector<QByteArrayView>& lines, size_t& index) {
    // Most lines are whole as they stand: they are read in place, and copied only when a
    // continuation is appended.
    const QByteArrayView first = lines[index++];
    QByteArray line = QByteArray::fromRawData(first.data(), first.size());
    for (;;) {
        while (index < lines.size() && startsWithBlank(lines[index]))
            line += lines[index++].sliced(1);
        if (!line.endsWith('=') || headEnd(line) >= line.size() - 1 || !isQuotedPrintable(line))
            return line;
        size_t next = index;
        while (next < lines.size() && lines[next].trimmed().isEmpty())
            ++next;
        if (next == lines.size() || isCardMarker(lines[next]))
            return line;
        line.chop(1);
        line += lines[next];
        index = next + 1;
    }
}

// The segments of a property's head, split at semicolons outside double quotes.
QVarLengthArray<QByteArrayView, 8> splitHead(QByteArrayView head) {
    QVarLengthArray<QByteArrayView, 8> parts;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < head.size(); ++i) {
        if (head[i] == '"') {
            quoted = !quoted;
        } else if (head[i] == ';' && !quoted) {
            parts.push_back(head.sliced(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(head.sliced(start));
    return parts;
}

struct Head {
    QString group, name;
    QStringList types;
    int pref = 0;
    QString language, valueType;
    QByteArray encoding, charset; // upper case
};

// The type in lower case. As with names, the common types share one string each.
QString typeName(QByteArrayView type) {
    static const QString common[] = {
        QStringLiteral("home"), QStringLiteral("work"), QStringLiteral("voice"),
        QStringLiteral("cell"), QStringLiteral("fax"),  QStringLiteral("internet"),
        QStringLiteral("pref"), QStringLiteral("x400"), QStringLiteral("pager"),
        QStringLiteral("text"), QStringLiteral("main"), QStringLiteral("other")};
    for (const QString& known : common)
        if (type.size() == known.size() &&
            QLatin1StringView(type).compare(known, Qt::CaseInsensitive) == 0)
            return known;
    return QString::fromLatin1(type).toLower();
}

// A list of types ("home,voice", quoted or not), each added once.
void addTypes(Head& head, QByteArrayView list) {
    qsizetype start = 0;
    while (start <= list.size()) {
        qsizetype comma = list.indexOf(',', start);
        if (comma < 0)
            comma = list.size();
        QByteArrayView item = list.sliced(start, comma - start).trimmed();
        start = comma + 1;
        while (item.startsWith('"'))
            item = item.sliced(1).trimmed();
        while (item.endsWith('"'))
            item = item.chopped(1).trimmed();
        if (item.contains('"')) {
            addTypes(head, QByteArray(item.toByteArray()).replace('"', QByteArray()));
            continue;
        }
        if (item.isEmpty())
            continue;
        const QString type = typeName(item);
        if (type == QLatin1String("pref") && head.pref == 0)
            head.pref = 1;
        if (!head.types.contains(type))
            head.types << type;
    }
}

bool sameName(QByteArrayView a, const char* b) {
    return a.compare(QByteArrayView(b), Qt::CaseInsensitive) == 0;
}

bool isEncodingName(QByteArrayView name) {
    for (const char* encoding : {"QUOTED-PRINTABLE", "BASE64", "B", "8BIT", "7BIT"})
        if (name.compare(QByteArrayView(encoding), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The name in upper case. The common names share one string each, so that a large
// address book does not allocate one per property.
QString propertyName(QByteArrayView name) {
    static const QString common[] = {
        QStringLiteral("N"),       QStringLiteral("FN"),   QStringLiteral("TEL"),
        QStringLiteral("EMAIL"),   QStringLiteral("ADR"),  QStringLiteral("TITLE"),
        QStringLiteral("ORG"),     QStringLiteral("URL"),  QStringLiteral("NOTE"),
        QStringLiteral("VERSION"), QStringLiteral("UID"),  QStringLiteral("REV"),
        QStringLiteral("BDAY"),    QStringLiteral("LANG"), QStringLiteral("X-ABLABEL")};
    for (const QString& known : common)
        if (name.size() == known.size() &&
            QLatin1StringView(name).compare(known, Qt::CaseInsensitive) == 0)
            return known;
    return QString::fromLatin1(name).toUpper();
}

Head parseHead(QByteArrayView text) {
    Head head;
    const QVarLengthArray<QByteArrayView, 8> parts = splitHead(text);
    const QByteArrayView fullName = parts.front().trimmed();
    const qsizetype dot = fullName.lastIndexOf('.');
    if (dot >= 0)
        head.group = QString::fromLatin1(fullName.first(dot)).toLower();
    head.name = propertyName(fullName.sliced(dot + 1));
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArrayView part = parts[i].trimmed();
        const qsizetype equals = part.indexOf('=');
        if (equals < 0) {
            if (isEncodingName(part))
                head.encoding = part.toByteArray().toUpper();
            else if (sameName(part, "PREF"))
                head.pref = 1;
            else
                addTypes(head, part);
            continue;
        }
        const QByteArrayView name = part.first(equals).trimmed();
        const QByteArrayView rawValue = part.sliced(equals + 1).trimmed();
        if (sameName(name, "TYPE")) {
            addTypes(head, rawValue);
            continue;
        }
        const QByteArray value = rawValue.contains('"')
                                     ? rawValue.toByteArray().replace('"', QByteArray())
                                     : rawValue.toByteArray();
        if (sameName(name, "PREF")) {
            bool ok = false;
            const int rank = value.toInt(&ok);
            head.pref = ok && rank > 0 ? rank : 1;
        } else if (sameName(name, "ENCODING")) {
            head.encoding = value.toUpper();
        } else if (sameName(name, "CHARSET")) {
            head.charset = value.toUpper();
        } else if (sameName(name, "LANGUAGE")) {
            head.language = QString::fromLatin1(value);
        } else if (sameName(name, "VALUE")) {
            head.valueType = QString::fromLatin1(value).toLower();
        }
    }
    return head;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "=XX" becomes the byte XX; an '=' not followed by two hex digits stays as it is.
QByteArray decodeQuotedPrintable(QByteArrayView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 < text.size()) {
            const int high = hexDigit(text[i + 1]), low = hexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                bytes += char(high * 16 + low);
                i += 2;
                continue;
            }
        }
        if (text[i] == '=' && i + 1 == text.size())
            continue; // a soft break with nothing after it
        bytes += text[i];
    }
    return bytes;
}

// Turns value bytes into text: a CHARSET parameter decides for its value; without one, a
// file that was Unicode as a whole is UTF-8 here, and any other value is UTF-8 when it is
// valid UTF-8, else the legacy code page.
class ValueDecoder {
public:
    ValueDecoder(const LegacyCodePage& legacy, bool unicode) : legacy_(legacy), unicode_(unicode) {}

    QString decode(QByteArrayView raw, const Head& head) {
        if (head.encoding == "QUOTED-PRINTABLE")
            return decodeBytes(decodeQuotedPrintable(raw), head.charset);
        if (unicode_)
            return QString::fromUtf8(raw);
        return decodeBytes(raw, head.charset);
    }

private:
    QString decodeBytes(QByteArrayView bytes, const QByteArray& charset) {
        if (charset.isEmpty())
            return decodeUtf8OrLegacy(bytes, legacy_);
        if (charset == "UTF-8" || charset == "UTF8")
            return QString::fromUtf8(bytes);
        if (const std::optional<LegacyCodePage>& codePage = named(charset))
            return codePage->decode(bytes);
        return decodeUtf8OrLegacy(bytes, legacy_);
    }

    // Looking a code page up by name is slow next to decoding a short value, and a file
    // names only a few.
    const std::optional<LegacyCodePage>& named(const QByteArray& charset) {
        for (const auto& known : codePages_)
            if (known.first == charset)
                return known.second;
        codePages_.emplace_back(charset, LegacyCodePage::named(QString::fromLatin1(charset)));
        return codePages_.back().second;
    }

    const LegacyCodePage& legacy_;
    bool unicode_;
    std::vector<std::pair<QByteArray, std::optional<LegacyCodePage>>> codePages_;
};

} // namespace

bool readVCardCards(const QByteArray& file, const LegacyCodePage& legacy,
                    const std::function<void(const VCardCard&)>& onCard) {
    const VCardBytes text = vcardBytes(file);
    bool isAddressBook = text.bytes.trimmed().isEmpty();
    const std::vector<QByteArrayView> lines = splitVCardLines(text.bytes);
    ValueDecoder decoder(legacy, text.unicode);

    VCardCard card;
    bool inCard = false;
    const auto finishCard = [&] {
        if (inCard)
            onCard(card);
        inCard = false;
        card.properties.clear();
    };
    int nested = 0;         // depth inside a card embedded in an AGENT property
    bool agentOpen = false; // the last property was an AGENT whose card follows
    for (size_t index = 0; index < lines.size();) {
        const QByteArray line = logicalLine(lines, index);
        if (isMarker(line, "BEGIN")) {
            isAddressBook = true;
            if (inCard && (agentOpen || nested > 0)) {
                ++nested;
            } else {
                // A card whose END is missing ends where the next one begins.
                const int number = card.number + 1;
                finishCard();
                inCard = true;
                card.number = number;
            }
            agentOpen = false;
            continue;
        }
        if (isMarker(line, "END")) {
            if (nested > 0)
                --nested;
            else
                finishCard();
            agentOpen = false;
            continue;
        }
        if (!inCard || nested > 0)
            continue;
        const qsizetype end = headEnd(line);
        if (end <= 0)
            continue; // not a property: a stray line of base64 or other noise
        Head head = parseHead(QByteArrayView(line).first(end));
        const QByteArrayView raw = QByteArrayView(line).sliced(end + 1);
        agentOpen = head.name == QLatin1String("AGENT") && raw.trimmed().isEmpty();
        if (head.name.isEmpty() || head.encoding == "BASE64" || head.encoding == "B")
            continue;
        VCardProperty& property = card.properties.emplace_back();
        property.value = decoder.decode(raw, head);
        property.group = std::move(head.group);
        property.name = std::move(head.name);
        property.types = std::move(head.types);
        property.pref = head.pref;
        property.language = std::move(head.language);
        property.valueType = std::move(head.valueType);
    }
    finishCard();
    return isAddressBook;
}

QList<QStringView> splitComponents(QStringView value) {
    QList<QStringView> parts;
    parts.reserve(7); // an address has seven
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\')
            ++i;
        else if (value[i] == u';') {
            parts << value.sliced(start, i - start);
            start = i + 1;
        }
    }
    parts << value.sliced(start);
    return parts;
}

QString unescapeValue(const QString& value) {
    return value.contains(u'\\') ? unescapeValue(QStringView(value)) : value;
}

QString unescapeValue(QStringView value) {
    if (!value.contains(u'\\'))
        return value.toString();
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != u'\\' || i + 1 == value.size()) {
            text += c;
            continue;
        }
        const QChar next = value[i + 1];
        if (next == u'n' || next == u'N') {
            text += u'\n';
            ++i;
        } else if (next == u',' || next == u';' || next == u':' || next == u'\\') {
            text += next;
            ++i;
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace px
