/*
 * Imports the contacts of a vCard address book into People, one row per card laid out in the fixed
 * cardFields order. A card is skipped when it lacks a given name, is a duplicate, or has a value
 * too long for its column. Per-field buffers are reused from card to card, and sized carries each
 * field's column size from the schema. The card loop is handed to runImport together with the
 * importer, summary and current place, and it returns false when the progress callback asks to
 * stop.
 */
#include "VCardImport.h"

#include "ContactImporter.h"
#include "ImportRun.h"
#include "data/Schema.h"
#include "workspace/import/VCardReading.h"

namespace px {

namespace {

// The fields an address-book contact sets, in order; each one is set, empty when the card
// has no value for it.
const QStringList& cardFields() {
    // The order matters: Name must be first, and the card-field matching below walks this list in
    // order.
    static const QStringList fields{
        "Name",   "Title",   "Language",     "Spouse",      "Children",        "HAStreet",
        "HACity", "HAState", "HAPostalCode", "HACountry",   "HAPostOfficeBox", "JobTitle",
        "Email1", "Email2",  "Mobile",       "PrimaryTel",  "HomePage",        "TelH1",
        "TelH2",  "FaxH",    "Telex",        "ManagerName", "AssistantName",   "Hobbies"};
    return fields;
}

} // namespace

ImportMessages importVCardContacts(MainDataModule& data, const QByteArray& file,
                                   const QString& fileName, const LegacyCodePage& legacy,
                                   const ImportProgress& progress) {
    const VCardBook book = readVCardBook(file, legacy);
    // A file that is not an address book gives one error message, and a book with no cards gives
    // no message and adds nothing.
    if (!book.isAddressBook)
        return {{MessageKind::Error,
                 QStringLiteral("'%1' is not a vCard address book.").arg(fileName)}};
    if (book.cards.empty())
        return {};

    const QStringList& fields = cardFields();
    ContactImporter importer(data, fields);
    const TableDef& people = *schemaTable(QStringLiteral("People"));
    // values, utf8 and stored run parallel to fields. stored views the bytes held in utf8, so utf8
    // must stay unchanged until each add has run.
    std::vector<QString> values(size_t(fields.size()));
    std::vector<QByteArray> utf8(values.size());
    std::vector<QByteArrayView> stored(values.size());
    std::vector<SizedValue> sized;
    for (qsizetype f = 0; f < fields.size(); ++f)
        sized.push_back({fields[f], {}, people.field(fields[f])->size});
    // Email1's index feeds the duplicate check together with the name.
    const qsizetype email1 = fields.indexOf(QStringLiteral("Email1"));

    ImportSummary summary;
    RecordPlace place;
    const qint64 total = qint64(book.cards.size());
    auto addCards = [&]() {
        for (qint64 i = 0; i < total; ++i) {
            // The callback runs only when the 1-based card count is a multiple of kProgressEvery,
            // and a false answer ends the loop.
            if (progress && (i + 1) % kProgressEvery == 0 && !progress(i + 1, total))
                return false;
            summary.setRecord(i);
            const VCardContact& card = book.cards[size_t(i)];
            // A given name that is empty or a single space skips the card, which is counted under
            // the skipped-card message.
            if (card.givenName.isEmpty() || card.givenName == QLatin1String(" ")) {
                summary.count(QStringLiteral("%1 card(s) without a given name skipped."));
                continue;
            }
            for (QString& value : values)
                value.clear();
            // The name is the given name, a space, and the family name. An empty family name
            // leaves a trailing space, which only the place's copy trims.
            values.front() = card.givenName + QLatin1Char(' ') + card.familyName;
            // The card's fields come in the order of `fields`, after the name: each is
            // looked for from where the last one was found (from the start, if need be).
            qsizetype at = 1;
            for (const auto& [field, value] : card.fields) {
                // For example, a card's Email1 (index 12) found while at is 1 moves at to 12. An
                // unknown field walks fields.size() steps, wrapping to 1 after the last, and is
                // dropped. Because at never returns to 0, a card field named Name is never copied.
                for (qsizetype tries = 0; tries < fields.size() && fields[at] != field; ++tries)
                    at = at + 1 < fields.size() ? at + 1 : 1;
                if (fields[at] == field)
                    values[size_t(at)] = value;
            }
            // Duplicates are looked for by full name and Email1, and only when the importer is set
            // to look for them.
            if (importer.looksForDuplicates() &&
                importer.isDuplicate(values.front(), values[size_t(email1)])) {
                summary.count(QStringLiteral("%1 duplicate(s) skipped."));
                continue;
            }
            // The place records the card's number, its trimmed name and its index for checkSizes
            // and runImport's messages.
            place = {RecordPlace::Card, card.number, values.front().trimmed(), i};
            ContactImporter::checkName(values.front());
            for (size_t f = 0; f < values.size(); ++f) {
                utf8[f] = values[f].toUtf8(); // empty stays empty text when written
                stored[f] = sized[f].utf8 = utf8[f];
            }
            // checkSizes returns true when a value is too long for its column, and the card is
            // then skipped.
            if (summary.checkSizes(place, sized))
                continue;
            importer.add(stored, place);
            summary.markAdded();
        }
        return true;
    };
    return runImport(importer, summary, place, addCards);
}

} // namespace px
