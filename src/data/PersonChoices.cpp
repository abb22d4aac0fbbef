/*
 * Builds the contact entries a buying-centre row offers and reads typed text back as one PersonID.
 * The constructor reads each people row once, lengthens the entries of names that match after
 * trimming and case folding, sorts them and fills both lookups; personFor tries the whole entry
 * before the bare name.
 */
#include "PersonChoices.h"

#include "DataError.h"
#include "DataSet.h"

#include <algorithm>

namespace px {

namespace {

struct Person {
    qint64 id = 0;
    QString name;
    QString company;
    QString entry;
};

QString folded(const QString& text) {
    return text.trimmed().toCaseFolded();
}

} // namespace

PersonChoices::PersonChoices(const DataSet& people, const DataSet& companies) {
    if (!people.active())
        return;
    QHash<qint64, QString> companyNames;
    if (companies.active())
        for (int i = 0; i < companies.recordCount(); ++i)
            companyNames.insert(companies.valueAt(i, QStringLiteral("CompanyID")).toLongLong(),
                                companies.valueAt(i, QStringLiteral("Name")).toString());

    // Sized once and never grown, so the pointers kept in sameName stay valid until the sort below
    // moves the rows.
    std::vector<Person> all(size_t(people.recordCount()));
    QHash<QString, std::vector<Person*>> sameName;
    for (int i = 0; i < people.recordCount(); ++i) {
        Person& p = all[size_t(i)];
        p.id = people.valueAt(i, QStringLiteral("PersonID")).toLongLong();
        p.name = people.valueAt(i, QStringLiteral("Name")).toString();
        const QVariant company = people.valueAt(i, QStringLiteral("CompanyID"));
        // A null CompanyID, or one that no company row has, leaves the company empty.
        p.company = company.isNull() ? QString() : companyNames.value(company.toLongLong());
        p.entry = p.name;
        sameName[folded(p.name)].push_back(&p);
        byName_[folded(p.name)].append(p.id);
    }
    for (std::vector<Person*>& group : sameName) {
        if (group.size() < 2)
            continue;
        QHash<QString, int> sameCompany;
        for (const Person* p : group)
            ++sameCompany[folded(p->company)];
        for (Person* p : group) {
            const QString company =
                p->company.isEmpty() ? QStringLiteral("no company") : p->company;
            // Example: "Ann Lee" ids 4 and 9 at Harbour Works and id 7 with no company give "Ann
            // Lee (Harbour Works, no. 4)", "Ann Lee (Harbour Works, no. 9)" and "Ann Lee (no
            // company)".
            p->entry = sameCompany.value(folded(p->company)) > 1
                           ? QStringLiteral("%1 (%2, no. %3)").arg(p->name, company).arg(p->id)
                           : QStringLiteral("%1 (%2)").arg(p->name, company);
        }
    }
    // Stable, so entries that compare equal keep the people rows' order.
    std::stable_sort(all.begin(), all.end(), [](const Person& a, const Person& b) {
        return QString::compare(a.entry, b.entry, Qt::CaseInsensitive) < 0;
    });
    entries_.reserve(qsizetype(all.size()));
    for (const Person& p : all) {
        entries_ << p.entry;
        byEntry_.insert(folded(p.entry), p.id);
    }
}

qint64 PersonChoices::personFor(const QString& text) const {
    const QString key = folded(text);
    const auto entry = byEntry_.constFind(key);
    if (entry != byEntry_.constEnd())
        return *entry;
    // Text that matches no entry falls back to the name, which settles only when exactly one
    // contact bears it.
    const QList<qint64> named = byName_.value(key);
    if (named.size() == 1)
        return named.first();
    if (named.isEmpty())
        throw DataError(QStringLiteral("'%1' is not a contact.").arg(text));
    throw DataError(
        QStringLiteral("More than one contact is named '%1': pick the one you mean from the list.")
            .arg(text));
}

} // namespace px
