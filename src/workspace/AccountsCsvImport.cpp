#include "AccountsCsvImport.h"

#include "CsvHeaders.h"
#include "ImportRun.h"
#include "data/BatchInsert.h"
#include "data/MainDataModule.h"
#include "data/Schema.h"
#include "workspace/import/CsvReading.h"

#include <QSet>

namespace px {

namespace {

// The account field of each column, in the header's order.
constexpr const char* kFields[] = {
    "AccountName",    "AccountSize",          "AccountIndustry", "AccountManager",
    "AccountStreet",  "AccountCity",          "AccountState",    "AccountPostalCode",
    "AccountCountry", "AccountPostOfficeBox", "AccountMainTel",  "AccountTel1",
    "AccountTel2",    "AccountFax1",          "AccountFax2",     "AccountWebPage"};
constexpr int kColumns = int(std::size(kFields));

QString nameKey(const QString& name) {
    return name.trimmed().toCaseFolded();
}

// Adds accounts by batches and remembers every name taken.
class AccountImporter {
public:
    explicit AccountImporter(MainDataModule& data)
        : data_(data), batch_(data.MainADOConnection, QStringLiteral("Accounts"), fields()) {
        data_.AccountsTable->checkBrowseMode();
        for (const QString& name : accountNames(data_.MainADOConnection))
            names_.insert(nameKey(name));
    }
    bool isTaken(const QString& name) const { return names_.contains(nameKey(name)); }
    void add(const std::vector<QString>& values, const std::vector<QByteArray>& utf8,
             const RecordPlace& place) {
        row_.resize(utf8.size());
        for (size_t i = 0; i < utf8.size(); ++i)
            row_[i] = BatchValue::ofText(utf8[i]);
        batch_.add(row_, place);
        names_.insert(nameKey(values.front()));
    }
    void flush() { batch_.flush(); }
    qint64 saved() const { return batch_.committedRows(); }
    qint64 finish() {
        batch_.commit();
        if (saved() > 0) {
            // As after saving the last of them: the last one added is current.
            data_.AccountsTable->refresh();
            data_.AccountsTable->last();
        }
        return saved();
    }

private:
    MainDataModule& data_;
    ImportBatch batch_;
    QSet<QString> names_;
    std::vector<BatchValue> row_;

    static QStringList fields() {
        QStringList names;
        for (const char* field : kFields)
            names << QString::fromLatin1(field);
        return names;
    }
};

// The contacts header has the most names of the two headers: a record with more values
// is neither.
constexpr qsizetype kHeaderValues = 22;

QString headerOf(const CsvRecord& record) {
    if (record.valueCount > record.values.size())
        return QString();
    return trimmedHeader(record.values.join(QLatin1Char(',')));
}

} // namespace

ImportMessages importAccountsCsv(MainDataModule& data, const QByteArray& file,
                                 const LegacyCodePage& legacy, const ImportProgress& progress) {
    // The text in one piece; a record is read at a time, its values referring to the text.
    const QString text = decodeCsvText(file, legacy);
    CsvRecordReader reader(text, kHeaderValues);
    reader.shareText();
    CsvRecord headerRecord, record;
    if (!reader.next(headerRecord))
        return {};
    // Nothing after the header: nothing to say. Empty lines are counted below.
    bool atRecord = reader.next(record);
    if (!atRecord && reader.emptyLinesBefore() == 0)
        return {};
    const QString header = headerOf(headerRecord);
    if (header == QLatin1String(kContactsCsvHeader))
        return {{MessageKind::Information,
                 QStringLiteral("This is a \"Contacts\" NOT an \"Accounts\" CSV file. Please use "
                                "Import -> Contacts from a CSV file... menu instead.")}};
    if (header != QLatin1String(kAccountsCsvHeader))
        return {{MessageKind::Error, QString::fromLatin1(kIncompatibleCsvFile)}};

    AccountImporter importer(data);
    const QStringList labels = QString::fromLatin1(kAccountsCsvHeader).split(QLatin1Char(','));
    const TableDef& accounts = *schemaTable(QStringLiteral("Accounts"));
    std::vector<QString> values(kColumns);
    std::vector<QByteArray> utf8(kColumns);
    std::vector<SizedValue> sized;
    for (int c = 0; c < kColumns; ++c)
        sized.push_back({labels[c], {}, accounts.field(QString::fromLatin1(kFields[c]))->size});

    ImportSummary summary;
    RecordPlace place;
    // Progress goes by lines: the records are known only as they are read.
    const qint64 totalLines = csvLineCount(text);
    auto addRecords = [&]() {
        // The record's number as the messages give it, the header being the first.
        for (qint64 number = 2;; ++number, atRecord = reader.next(record)) {
            if (reader.emptyLinesBefore() > 0) {
                // Said of the first of them, so that a stop at the next record keeps it.
                summary.setRecord((atRecord ? record.line : reader.line()) -
                                  reader.emptyLinesBefore());
                summary.count(QStringLiteral("%1 empty line(s) skipped."),
                              reader.emptyLinesBefore());
            }
            if (!atRecord)
                break;
            if (progress && number % kProgressEvery == 0 && !progress(record.line, totalLines))
                return false;
            summary.setRecord(record.line);
            for (int c = 0; c < kColumns; ++c)
                values[size_t(c)] = c < record.values.size() ? record.values[c] : QString();
            if (values.front().trimmed().isEmpty()) {
                summary.count(QStringLiteral("%1 record(s) without a name skipped."));
                continue;
            }
            if (importer.isTaken(values.front())) {
                summary.count(QStringLiteral("%1 duplicate(s) skipped."));
                continue;
            }
            place = {RecordPlace::Line, number, {}, record.line};
            for (int c = 0; c < kColumns; ++c) {
                utf8[size_t(c)] = values[size_t(c)].toUtf8();
                sized[size_t(c)].utf8 = utf8[size_t(c)];
            }
            if (summary.checkSizes(place, sized))
                continue;
            importer.add(values, utf8, place);
            summary.markAdded();
        }
        return true;
    };
    return runImport(importer, summary, place, addRecords);
}

} // namespace px
