#pragma once

#include "RecordingViewer.h"
#include "TestDatabase.h"
#include "data/MainDataModule.h"
#include "platform/doubles/FakePlatform.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

namespace px {

// A fresh database whose contacts are written with SQL, then an open data module, with a
// fake of every platform service.
class AnalysisFixture : public ::testing::Test {
protected:
    using Fields = std::initializer_list<std::pair<const char*, QVariant>>;

    ScopedFakePlatform fakes;
    TestDatabase db;
    std::unique_ptr<MainDataModule> data = std::make_unique<MainDataModule>();
    RecordingViewer viewer;

    // A contact of the first company, the one the workspace shows, with the given fields
    // (the rest null). Returns its PersonID.
    qint64 addContact(const QString& name, Fields fields = {}) {
        return addContactOf("(SELECT MIN(CompanyID) FROM Companies)", name, fields);
    }

    // A contact of a company the workspace does not show.
    qint64 addContactOfAnotherCompany(const QString& name, Fields fields = {}) {
        db.exec("INSERT INTO Companies (Name) VALUES ('Other company')");
        return addContactOf("(SELECT MAX(CompanyID) FROM Companies)", name, fields);
    }

    void open() {
        data->MainADOConnection.setConnectionString(db.connectionString());
        data->MainADOConnection.open();
        data->OpenDataSets(true);
    }

    DataSet& contacts() { return *data->PeopleCompanyDet; }

private:
    qint64 addContactOf(const char* company, const QString& name, Fields fields) {
        QString columns = QStringLiteral("Name, CompanyID");
        QString values = QStringLiteral("?, ") + QString::fromLatin1(company);
        QVariantList bound{name};
        for (const auto& [field, value] : fields) {
            columns += QStringLiteral(", ") + QString::fromLatin1(field);
            values += QStringLiteral(", ?");
            bound << value;
        }
        db.exec(QStringLiteral("INSERT INTO People (%1) VALUES (%2)").arg(columns, values), bound);
        return db.scalar("SELECT MAX(PersonID) FROM People").toLongLong();
    }
};

} // namespace px
