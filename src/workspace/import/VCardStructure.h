#pragma once

#include "TextDecoding.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace px {

// One property of a card, its line unfolded and its value decoded to text. The value
// keeps its backslash escapes: a structured value is split at its unescaped semicolons
// first (splitComponents), then each part is unescaped (unescapeValue).
struct VCardProperty {
    QString group;     // "item1" of "item1.TEL", in lower case; empty when there is none
    QString name;      // upper case
    QStringList types; // lower case, from TYPE= and bare parameters, one entry per type
    int pref = 0;      // 0 when not preferred; else its rank, 1 being the most preferred
    QString language;  // the LANGUAGE parameter
    QString valueType; // the VALUE parameter, lower case
    QString value;

    bool hasType(QStringView type) const { return types.contains(type); }
};

struct VCardCard {
    int number = 0;                        // the card's position in the file, from 1
    std::vector<VCardProperty> properties; // in file order; base64 values left out
};

// Reads the cards of a file as properties, without giving them any meaning, and hands each
// card to onCard as soon as it is complete (a big address book never has all its
// properties in memory at once). Returns whether the file is a vCard address book: it
// has a BEGIN:VCARD line, or nothing but blanks.
bool readVCardCards(const QByteArray& file, const LegacyCodePage& legacy,
                    const std::function<void(const VCardCard&)>& onCard);

// The parts of a structured value (N, ADR), split at semicolons that no backslash escapes:
// views into the value, valid while it lives.
QList<QStringView> splitComponents(QStringView value);

// \n and \N become a line break; \, \; \: and \\ the character itself. Any other
// backslash stays as written.
QString unescapeValue(QStringView value);
// The same for a whole value: one without escapes is shared, not copied.
QString unescapeValue(const QString& value);

} // namespace px
