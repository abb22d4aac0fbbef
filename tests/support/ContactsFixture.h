#pragma once

#include "TestDatabase.h"
#include "data/MainDataModule.h"
#include "platform/doubles/FakePlatform.h"

#include <QVariantMap>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

namespace px {

// A fresh database whose contacts are written with SQL, then an open data module, with a
// fake of every platform service.
class ContactsFixture : public ::testing::Test {
protected:
    using Fields = std::initializer_list<std::pair<const char*, QVariant>>;

    ScopedFakePlatform fakes;
    TestDatabase db;
    std::unique_ptr<MainDataModule> data = std::make_unique<MainDataModule>();

    // A contact of the first company, the one the workspace shows, with the given fields
    // (the rest null). Returns its PersonID.
    qint64 addContact(const QString& name, Fields fields = {}) {
        return addContactOf("MIN", name, fields);
    }

    // A contact of a company the workspace does not show.
    qint64 addContactOfAnotherCompany(const QString& name, Fields fields = {}) {
        db.exec("INSERT INTO Companies (Name) VALUES ('Other company')");
        return addContactOf("MAX", name, fields);
    }

    void open() { openDataModule(*data, db); }

    DataSet& contacts() { return *data->PeopleCompanyDet; }

private:
    // `which` picks the company: MIN the first one, MAX the one added last.
    qint64 addContactOf(const char* which, const QString& name, Fields fields) {
        QVariantMap row{
            {QStringLiteral("Name"), name},
            {QStringLiteral("CompanyID"),
             db.scalar(
                 QStringLiteral("SELECT %1(CompanyID) FROM Companies").arg(QLatin1String(which)))}};
        for (const auto& [field, value] : fields)
            row.insert(QString::fromLatin1(field), value);
        return db.insert(QStringLiteral("People"), row);
    }
};

} // namespace px
