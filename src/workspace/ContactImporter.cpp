#include "ContactImporter.h"

#include "data/BatchInsert.h"
#include "data/DataRules.h"
#include "data/MainDataModule.h"
#include "workspace/import/TextDecoding.h"

#include <QHash>

namespace px {

size_t ContactImporter::KeyHash::operator()(const std::pair<QString, QString>& key) const noexcept {
    return qHash(key.first) ^ (qHash(key.second) * 31);
}

std::pair<QString, QString> ContactImporter::keyOf(QStringView name, QStringView email1) {
    return {name.toString().toCaseFolded(), email1.toString().toCaseFolded()};
}

ContactImporter::ContactImporter(MainDataModule& data, QStringList fields)
    : data_(data), fields_(std::move(fields)),
      batch_(data.MainADOConnection, QStringLiteral("People"),
             fields_ + QStringList{QStringLiteral("CompanyID")}),
      nameIndex_(int(fields_.indexOf(QStringLiteral("Name")))),
      emailIndex_(int(fields_.indexOf(QStringLiteral("Email1")))) {
    Q_ASSERT(nameIndex_ >= 0 && emailIndex_ >= 0);
    DataSet& contacts = *data_.PeopleCompanyDet;
    contacts.checkBrowseMode();
    startingCount_ = contacts.recordCount();
    data_.CompaniesTable->first();
    companyId_ = data_.CompaniesTable->integer(QStringLiteral("CompanyID"));
    if (looksForDuplicates())
        for (const auto& [name, email1] :
             contactNamesAndEmails(data_.MainADOConnection, companyId_))
            keys_.insert(keyOf(name, email1));
}

ContactImporter::~ContactImporter() = default;

bool ContactImporter::isDuplicate(QStringView name, QStringView email1) const {
    return keys_.count(keyOf(name, email1)) > 0;
}

void ContactImporter::checkName(QStringView name) {
    // The same rule as a contact saved on the Contacts page.
    if (!name.isEmpty() && name.front().unicode() > ' ' && name.front().unicode() < 0x7F)
        return; // begins with a visible ASCII character: not blank, without trimming
    if (name.trimmed().isEmpty())
        throw ImportStopped{QStringLiteral("the name is made of blanks only"), std::nullopt};
}

void ContactImporter::checkName(QByteArrayView utf8Name) {
    if (!utf8Name.isEmpty() && utf8Name.front() > ' ' && utf8Name.front() < 0x7F)
        return; // begins with a visible ASCII character: not blank
    checkName(textOfUtf8(utf8Name));
}

void ContactImporter::add(const std::vector<QByteArrayView>& values, const RecordPlace& place) {
    checkName(values[size_t(nameIndex_)]);
    row_.resize(values.size() + 1);
    for (size_t i = 0; i < values.size(); ++i)
        row_[i] = BatchValue::ofText(values[i]);
    row_.back() = BatchValue::ofInteger(companyId_);
    batch_.add(row_, place);
    if (looksForDuplicates())
        keys_.insert(
            keyOf(textOfUtf8(values[size_t(nameIndex_)]), textOfUtf8(values[size_t(emailIndex_)])));
}

qint64 ContactImporter::finish() {
    batch_.commit();
    if (batch_.committedRows() > 0) {
        DataSet& contacts = *data_.PeopleCompanyDet;
        contacts.refresh();
        // As after saving the last of them one by one: the last one added is current (the
        // company's contacts are in the order they were added).
        contacts.last();
        // Only the lists of fields the import set can have changed.
        refreshContactLists(data_, {fields_.contains(QStringLiteral("Profession")),
                                    fields_.contains(QStringLiteral("Company")),
                                    fields_.contains(QStringLiteral("OfferedSolution"))});
    }
    return batch_.committedRows();
}

} // namespace px
