/*
 * Checks how PersonChoices turns people and their companies into the texts a user picks from, and
 * maps a typed text back to a person's id. Each test inserts rows through TestDatabase, then
 * choices() opens the data module on that database and builds the choices from its people and
 * company tables, so every insert comes before that call. The second test checks the DataError
 * text for a text that names nobody or several people.
 */
#include "data/PersonChoices.h"

#include "TestDatabase.h"
#include "data/DataError.h"
#include "data/MainDataModule.h"
#include "platform/doubles/FakePlatform.h"

#include <gtest/gtest.h>

namespace px {
namespace {

// The contacts a buying-centre row can name: one entry per contact, told apart by their
// company, and by their number where the company is shared too.
class PersonChoicesTest : public ::testing::Test {
protected:
    // Declared first, so the fake platform is built before the database and data module and torn
    // down after them.
    ScopedFakePlatform fakes;
    TestDatabase db;
    MainDataModule m;
    qint64 beta = 0;

    qint64 person(const char* name, qint64 company) {
        return db.insert("People", {{"CompanyID", company}, {"Name", name}});
    }
    PersonChoices choices() {
        openDataModule(m, db);
        return PersonChoices(*m.PeopleTable, *m.CompaniesTable);
    }
};

TEST_F(PersonChoicesTest, ANameSharedByContactsIsShownWithTheirCompanies) {
    beta = db.insert("Companies", {{"Name", "Beta Ltd"}});
    const qint64 moore = person("Daniel Moore", 1);
    // Differs from the name above only in case, yet the expected list gives both a company suffix,
    // so names are compared without regard to case.
    const qint64 otherMoore = person("daniel moore", beta);
    const qint64 twin1 = person("Eve East", beta);
    const qint64 twin2 = person("Eve East", beta);
    const qint64 ann = person("Ann Archer", beta);
    // No CompanyID, which the expected list shows as "(no company)"; company 1 is expected to show
    // as "My company".
    const qint64 loner = db.insert("People", {{"Name", "Daniel Moore"}});
    const PersonChoices c = choices();
    // Ann Archer's name is shared by nobody and stays bare; the two Eve East rows share name and
    // company, so only their ids tell them apart.
    EXPECT_EQ(c.entries(), QStringList({"Ann Archer", "daniel moore (Beta Ltd)",
                                        "Daniel Moore (My company)", "Daniel Moore (no company)",
                                        QStringLiteral("Eve East (Beta Ltd, no. %1)").arg(twin1),
                                        QStringLiteral("Eve East (Beta Ltd, no. %1)").arg(twin2)}));
    const struct {
        QString text;
        qint64 person;
    } cases[] = {
        {"Daniel Moore (My company)", moore},
        {"DANIEL MOORE (BETA LTD)", otherMoore},
        {"Daniel Moore (no company)", loner},
        {QStringLiteral("Eve East (Beta Ltd, no. %1)").arg(twin2), twin2},
        {"Ann Archer", ann},
        {" ann archer ", ann},
    };
    // The upper-case and padded cases show that lookup ignores case and surrounding spaces.
    for (const auto& k : cases)
        EXPECT_EQ(c.personFor(k.text), k.person) << k.text.toStdString();
}

TEST_F(PersonChoicesTest, ATextNamingNoContactOrSeveralIsRefusedWithItsReason) {
    // Two contacts share this name, so the bare name matches several entries, while a partial name
    // or an unknown company matches none.
    person("Daniel Moore", 1);
    person("Daniel Moore", db.insert("Companies", {{"Name", "Beta Ltd"}}));
    const PersonChoices c = choices();
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"Daniel Moore",
         "More than one contact is named 'Daniel Moore': pick the one you mean from the list."},
        {"Daniel", "'Daniel' is not a contact."},
        {"Daniel Moore (Gamma)", "'Daniel Moore (Gamma)' is not a contact."},
    };
    for (const auto& k : cases) {
        try {
            c.personFor(QString::fromUtf8(k.text));
            ADD_FAILURE() << "accepted " << k.text;
        } catch (const DataError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(k.message));
        }
    }
}

} // namespace
} // namespace px
