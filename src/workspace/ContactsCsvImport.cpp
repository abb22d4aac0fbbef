/*
 * Imports a fixed 22-column contacts CSV file into the People table of the first company. The file
 * is read as UTF-8 lines, and the header line is compared with the contacts header; an accounts
 * header gets its own hint. Each later line is split and skipped if it is empty, has no name or is
 * a duplicate. Otherwise it is size-checked and handed to ContactImporter. importedColumns gives
 * both the order of values per line and the order of fields the importer writes, so the two always
 * line up. The line loop is passed as a lambda to runImport with the importer, the summary and the
 * current place.
 */
#include "ContactsCsvImport.h"

#include "ContactImporter.h"
#include "CsvHeaders.h"
#include "ImportRun.h"
#include "data/Schema.h"
#include "workspace/import/CsvReading.h"

namespace px {

namespace {

// Fixed positions in the contacts header; the blank-name and duplicate checks read Name and Email1
// from the split line at these positions.
constexpr int kColumns = 22;
constexpr int kNameColumn = 1;
constexpr int kEmail1Column = 10;

// The People field of each column; Business Email (12) is not imported.
constexpr const char* kFields[kColumns] = {
    "Title",   "Name",          "Profession",  "JobTitle",        "HAStreet", "HACity",
    "HAState", "HAPostalCode",  "HACountry",   "HAPostOfficeBox", "Email1",   "Email2",
    nullptr,   "Mobile",        "PrimaryTel",  "TelH1",           "TelH2",    "FaxH",
    "Telex",   "AssistantName", "ManagerName", "Hobbies"};

// An imported column: its position in the file, its header label for the size check, and the size
// of its People field.
struct Column {
    int index;
    QString label;
    int size;
};

// Leaves out columns whose field is null. The labels come from kContactsCsvHeader split at commas,
// so that header must have at least kColumns entries.
std::vector<Column> importedColumns() {
    const QStringList labels = QString::fromLatin1(kContactsCsvHeader).split(QLatin1Char(','));
    const TableDef& people = *schemaTable(QStringLiteral("People"));
    std::vector<Column> columns;
    for (int i = 0; i < kColumns; ++i)
        if (kFields[i])
            columns.push_back({i, labels[i], people.field(QString::fromLatin1(kFields[i]))->size});
    return columns;
}

// Same order as columns, so values[c] in the loop matches field c of the importer.
QStringList importedFields(const std::vector<Column>& columns) {
    QStringList fields;
    for (const Column& c : columns)
        fields << QString::fromLatin1(kFields[c.index]);
    return fields;
}

} // namespace

// Keeps the null entry as an empty string, so the list keeps all 22 positions.
QStringList contactsCsvFields() {
    QStringList fields;
    for (const char* field : kFields)
        fields << QString::fromLatin1(field);
    return fields;
}

ImportMessages importContactsCsv(MainDataModule& data, const QByteArray& file,
                                 const LegacyCodePage& legacy, const ImportProgress& progress) {
    // In UTF-8 as they will be stored, one at a time: the values go to the database
    // without a copy, and no line is kept once read.
    Utf8CsvLines lines(file, legacy);
    // A header alone has no contacts; returning here also avoids building the importer.
    if (lines.count() < 2)
        return {};
    const std::vector<Column> columns = importedColumns();
    // Built before the header check, so its constructor saves any contact being edited and reads
    // the existing keys even for a wrong file.
    ContactImporter importer(data, importedFields(columns));

    QByteArrayView line;
    lines.next(line);
    const QString header = trimmedHeader(textOfUtf8(line));
    if (header == QLatin1String(kAccountsCsvHeader))
        return {{MessageKind::Information,
                 QStringLiteral("This is an \"Accounts\" NOT a \"Contacts\" CSV file. Please use "
                                "Import -> Accounts from a CSV file... menu instead.")}};
    if (header != QLatin1String(kContactsCsvHeader))
        return {{MessageKind::Error, QString::fromLatin1(kIncompatibleCsvFile)}};

    ImportSummary summary;
    RecordPlace place;
    // Every line after the header counts toward progress, empty ones included; for example, a
    // 101-line file gives a total of 100.
    const qint64 total = lines.count() - 1;
    auto addLines = [&]() {
        // Made once per run and reused for every line; sized keeps each column's label and size,
        // and only its utf8 view changes per line.
        std::vector<QByteArrayView> split(kColumns), values(columns.size());
        std::vector<SizedValue> sized;
        for (const Column& c : columns)
            sized.push_back({c.label, {}, c.size});
        // i is the data line number: 1 for the line right after the header.
        for (qint64 i = 1; lines.next(line); ++i) {
            // A false from the progress callback ends the loop early and makes the lambda return
            // false.
            if (progress && i % kProgressEvery == 0 && !progress(i, total))
                return false;
            summary.setRecord(i);
            if (line.isEmpty()) {
                summary.count(QStringLiteral("%1 empty line(s) skipped."));
                continue;
            }
            // Values beyond the last column are not looked at, however many there are.
            splitFirstValues(line, split);
            const QByteArrayView name = split[kNameColumn];
            // A single space counts as no name, just like an empty value.
            if (name.isEmpty() || name == " ") {
                summary.count(QStringLiteral("%1 line(s) without a name skipped."));
                continue;
            }
            // Checked only when the company had contacts at the start. The importer also keeps the
            // keys of the rows added during this run, so a line repeated in the file is skipped as
            // well.
            if (importer.looksForDuplicates() &&
                importer.isDuplicate(textOfUtf8(name), textOfUtf8(split[kEmail1Column]))) {
                summary.count(QStringLiteral("%1 duplicate(s) skipped."));
                continue;
            }
            // Numbered as in the file, the header being line 1.
            place = {RecordPlace::Line, i + 1, {}, i};
            // A name made of blanks only throws ImportStopped, which stops the whole import
            // instead of skipping the line.
            ContactImporter::checkName(name);
            for (size_t c = 0; c < columns.size(); ++c) {
                values[c] = split[size_t(columns[c].index)];
                sized[c].utf8 = values[c];
            }
            // When checkSizes returns true, the line is skipped and not added.
            if (summary.checkSizes(place, sized))
                continue;
            importer.add(values, place);
            summary.markAdded();
            // The line is still added; the entry only warns that commas inside quotes were treated
            // as separators.
            if (lineShowsQuoting(line))
                summary.addEntry(place.label(), QStringLiteral("quoted values were split at their "
                                                               "commas; check its columns."));
        }
        return true;
    };
    return runImport(importer, summary, place, addLines);
}

} // namespace px
