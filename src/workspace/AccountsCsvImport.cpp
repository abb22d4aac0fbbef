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
    explicit AccountImporter(MainDataModule& data) : data_(data) {
        data_.AccountsTable->checkBrowseMode();
        for (const QString& name : accountNames(data_.MainADOConnection))
            names_.insert(nameKey(name));
        QStringList fields;
        for (const char* field : kFields)
            fields << QString::fromLatin1(field);
        insert_ = std::make_unique<BatchInsert>(data_.MainADOConnection, QStringLiteral("Accounts"),
                                                fields);
    }
    bool isTaken(const QString& name) const { return names_.contains(nameKey(name)); }
    void add(const std::vector<QString>& values, const std::vector<QByteArray>& utf8) {
        row_.resize(utf8.size());
        for (size_t i = 0; i < utf8.size(); ++i)
            row_[i] = BatchValue::ofText(utf8[i]);
        lastRowid_ = insert_->add(row_);
        names_.insert(nameKey(values.front()));
    }
    qint64 saved() const { return insert_->committedRows(); }
    qint64 finish() {
        insert_->commit();
        if (saved() > 0) {
            data_.AccountsTable->refresh();
            if (lastRowid_ > 0)
                data_.AccountsTable->locate({QStringLiteral("AccountID")}, {lastRowid_});
        }
        return saved();
    }

private:
    MainDataModule& data_;
    QSet<QString> names_;
    std::unique_ptr<BatchInsert> insert_;
    std::vector<BatchValue> row_;
    qint64 lastRowid_ = 0;
};

QString headerOf(const CsvRecord& record) {
    return trimmedHeader(record.values.join(QLatin1Char(',')));
}

} // namespace

ImportMessages importAccountsCsv(MainDataModule& data, const QByteArray& file,
                                 const LegacyCodePage& legacy, const ImportProgress& progress) {
    const std::vector<CsvRecord> records = readCsvRecords(decodeCsvLines(file, legacy));
    if (records.size() < 2)
        return {};
    const QString header = headerOf(records.front());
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
    const qint64 total = qint64(records.size()) - 1;
    auto addRecords = [&]() {
        for (qint64 i = 1; i <= total; ++i) {
            if (progress && i % kProgressEvery == 0 && !progress(i, total))
                return false;
            const QStringList& record = records[size_t(i)].values;
            for (int c = 0; c < kColumns; ++c)
                values[size_t(c)] = c < record.size() ? record[c] : QString();
            if (values.front().trimmed().isEmpty()) {
                summary.count(QStringLiteral("%1 record(s) without a name skipped."));
                continue;
            }
            if (importer.isTaken(values.front())) {
                summary.count(QStringLiteral("%1 duplicate(s) skipped."));
                continue;
            }
            // Records are numbered, the header being the first.
            place = {QStringLiteral("Line %1").arg(i + 1), QStringLiteral("line %1").arg(i + 1)};
            for (int c = 0; c < kColumns; ++c) {
                utf8[size_t(c)] = values[size_t(c)].toUtf8();
                sized[size_t(c)].utf8 = utf8[size_t(c)];
            }
            if (summary.checkSizes(place.label, sized))
                continue;
            importer.add(values, utf8);
        }
        return true;
    };
    return runImport(importer, summary, place, addRecords);
}

} // namespace px
