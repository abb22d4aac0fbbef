#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace px {

class DataSet;

// The contacts a buying-centre row can name, one entry per contact. An entry is the
// contact's name; where another contact has the same name, the company beside it
// ("Daniel Moore (Harbour Works)"), and where that still does not tell them apart, the
// contact's number as well. What the user types or picks is read back as one contact.
class PersonChoices {
public:
    PersonChoices() = default;
    // From the open people (PersonID, Name, CompanyID) and companies (CompanyID, Name)
    // data sets; a closed one gives no entries (or no company names).
    PersonChoices(const DataSet& people, const DataSet& companies);

    // The entries, sorted by name whatever the letter case.
    const QStringList& entries() const { return entries_; }
    // The contact an entry or a typed name stands for. A name shared by several
    // contacts does not choose one: the user picks the entry. Throws DataError with the
    // message for the user when the text names no contact, or more than one.
    qint64 personFor(const QString& text) const;

private:
    QStringList entries_;
    QHash<QString, qint64> byEntry_;       // case-folded entry -> PersonID
    QHash<QString, QList<qint64>> byName_; // case-folded name -> PersonIDs
};

} // namespace px
