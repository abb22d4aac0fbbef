// Feeds arbitrary bytes to the vCard reader. Besides the sanitizers' own checks, it
// stops on any result the import could not use: cards numbered out of order, a field
// that is not a contact field, fields out of order or twice, or an empty value.

#include "workspace/import/VCardReading.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

const char* const kFields[] = {
    "Title",   "Language",     "Spouse",      "Children",        "HAStreet", "HACity",
    "HAState", "HAPostalCode", "HACountry",   "HAPostOfficeBox", "JobTitle", "Email1",
    "Email2",  "Mobile",       "PrimaryTel",  "HomePage",        "TelH1",    "TelH2",
    "FaxH",    "Telex",        "ManagerName", "AssistantName",   "Hobbies",
};

int fieldIndex(const QString& name) {
    for (int i = 0; i < int(std::size(kFields)); ++i)
        if (name == QLatin1String(kFields[i]))
            return i;
    return -1;
}

[[noreturn]] void fail(const char* what, int card) {
    std::fprintf(stderr, "vCard reader invariant broken: %s (card %d)\n", what, card);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const px::LegacyCodePage legacy = px::LegacyCodePage::windows1252();
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const px::VCardBook book = px::readVCardBook(file, legacy);
    if (!book.isAddressBook && !book.cards.empty())
        fail("cards in a file that is not an address book", 0);
    for (size_t i = 0; i < book.cards.size(); ++i) {
        const px::VCardContact& card = book.cards[i];
        if (card.number != int(i) + 1)
            fail("cards not numbered 1, 2, 3 ... in file order", card.number);
        int previous = -1;
        for (const auto& [field, value] : card.fields) {
            const int index = fieldIndex(field);
            if (index < 0)
                fail("a field that is not a contact field", card.number);
            if (index <= previous)
                fail("fields out of order or given twice", card.number);
            if (value.isEmpty())
                fail("a field without a value", card.number);
            previous = index;
        }
    }
    return 0;
}
