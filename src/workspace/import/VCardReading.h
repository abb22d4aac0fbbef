#pragma once

#include "TextDecoding.h"

#include <QString>
#include <utility>
#include <vector>

namespace px {

// One card of a vCard address book, mapped to the contact it becomes.
struct VCardContact {
    int number = 0; // the card's position in the file, from 1
    QString givenName, familyName;
    // `People` field and value, in the order the contact's fields are set; only fields
    // the card gives a value for. The name is not among them: the import builds it.
    std::vector<std::pair<QString, QString>> fields;
};

struct VCardBook {
    // False when the file is not a vCard address book at all; an empty file is an
    // address book without cards.
    bool isAddressBook = false;
    std::vector<VCardContact> cards;
};

// Reads every card of a vCard 2.1, 3.0 or 4.0 file. Values without a CHARSET parameter
// are decoded with decodeUtf8OrLegacy, one value at a time.
VCardBook readVCardBook(const QByteArray& file, const LegacyCodePage& legacy);

} // namespace px
