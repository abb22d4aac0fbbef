#pragma once

#include "ImportBatch.h"
#include "ImportSummary.h"

#include <QString>
#include <QStringList>
#include <unordered_set>
#include <vector>

namespace px {

class MainDataModule;

// Adds imported contacts to the first company, as many as there are, in time that grows
// with their number only: the duplicate rule reads the company's contacts once and keeps
// the ones it adds; the rows go in by batches; the lists that follow the contacts are
// refreshed once, at the end.
class ContactImporter {
public:
    // `fields` are the `People` fields each record sets, in order; "Name" and "Email1"
    // must be among them. Leaves a contact in editing saved first (a failure throws).
    ContactImporter(MainDataModule& data, QStringList fields);
    ~ContactImporter();

    // Whether the company had contacts when the import began: only then are duplicates
    // looked for.
    bool looksForDuplicates() const { return startingCount_ > 0; }
    // A contact of the company with this name and Email1, in any letter case.
    bool isDuplicate(QStringView name, QStringView email1) const;
    // Throws ImportStopped for a name the Contacts page would not save either.
    static void checkName(QStringView name);
    static void checkName(QByteArrayView utf8Name);
    // Saves one contact (one UTF-8 value per field), its name checked first. A row the
    // database refuses stops the import (ImportStopped) at its own record, now or later.
    void add(const std::vector<QByteArrayView>& values, const RecordPlace& place);
    // Writes the contacts still waiting; a refused one stops the import.
    void flush() { batch_.flush(); }
    // Commits what is left and refreshes the data sets; returns the contacts saved.
    qint64 finish();
    // The contacts safely in the file: those of a batch the engine rolled back after an
    // error are not counted.
    qint64 saved() const { return batch_.committedRows(); }

private:
    struct KeyHash {
        size_t operator()(const std::pair<QString, QString>& key) const noexcept;
    };
    MainDataModule& data_;
    QStringList fields_;
    ImportBatch batch_;
    int nameIndex_, emailIndex_;
    int startingCount_ = 0;
    qint64 companyId_ = 0;
    std::vector<BatchValue> row_; // reused: one allocation for the whole import
    std::unordered_set<std::pair<QString, QString>, KeyHash> keys_;

    static std::pair<QString, QString> keyOf(QStringView name, QStringView email1);
};

} // namespace px
