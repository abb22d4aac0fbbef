/*
 * Checks `findContactByName`. It moves the contacts to the first whose name begins with the typed
 * text in any letter case and keeps the current contact when none does. It searches within the
 * first company. The fixture writes five contacts to the first company in `SetUp`, before each
 * test calls `open()`, and `current()` reads the current contact's name.
 */
#include "workspace/ContactSearch.h"

#include "ContactTestData.h"
#include "data/DataError.h"

namespace px {
namespace {

class ContactSearchTest : public ContactDataTest {
protected:
    void SetUp() override {
        // The expectations rely on this order: "Smythe" is the first name beginning with "s",
        // ahead of both Smiths.
        for (const char* name : {"Adams", "Smythe", "sMITH Jane", "Smith John", "Baker"})
            addContact(QString::fromUtf8(name));
    }
    // Passes the companies too, because the search returns to the first company.
    void find(const QString& text) { findContactByName(companies(), people(), text); }
    QString current() { return people().text(QStringLiteral("Name")); }
};

TEST_F(ContactSearchTest, TypingLetterByLetterEndsOnTheFirstNameBeginningSoInAnyCase) {
    open();
    const struct {
        const char* typed;
        const char* found;
    } steps[] = {
        {"s", "Smythe"}, {"sm", "Smythe"}, {"smi", "sMITH Jane"}, {"SMITH J", "sMITH Jane"}};
    for (const auto& step : steps) {
        find(QString::fromUtf8(step.typed));
        EXPECT_EQ(current(), QString::fromUtf8(step.found)) << step.typed;
    }
}

TEST_F(ContactSearchTest, TextNoNameBeginsWithKeepsTheCurrentContact) {
    open();
    people().last();
    // "dams" is inside "Adams" but not at its start, and "Smithers" is longer than any name, so
    // Baker stays current.
    for (const char* text : {"xyz", "dams", "Smithers"}) {
        find(QString::fromUtf8(text));
        EXPECT_EQ(current(), QStringLiteral("Baker")) << text;
    }
}

TEST_F(ContactSearchTest, EmptyTextFindsTheFirstContact) {
    open();
    people().last();
    // Every name begins with empty text, so the first contact is found.
    find(QString());
    EXPECT_EQ(current(), QStringLiteral("Adams"));
}

TEST_F(ContactSearchTest, SearchesTheContactsOfTheFirstCompany) {
    db.exec("INSERT INTO Companies (Name) VALUES ('Second')");
    const qint64 second = db.scalar("SELECT MAX(CompanyID) FROM Companies").toLongLong();
    addContact(QStringLiteral("Smiley"), {{QStringLiteral("CompanyID"), second}});
    open();
    // The last company shows its own contact, Smiley, before the search.
    companies().last();
    ASSERT_EQ(current(), QStringLiteral("Smiley"));

    find(QStringLiteral("smi"));
    // The search goes back to the first company and never finds Smiley.
    EXPECT_EQ(companies().currentIndex(), 0);
    EXPECT_EQ(current(), QStringLiteral("sMITH Jane"));
}

TEST_F(ContactSearchTest, ContactWithBlankNameIsNotLeft) {
    open();
    people().edit();
    people().setValue(QStringLiteral("Name"), QStringLiteral("   "));
    // Leaving a contact with a blank name throws `Abort`; the contact stays in Edit and the
    // database keeps the old name.
    EXPECT_THROW(find(QStringLiteral("Baker")), Abort);
    EXPECT_EQ(people().state(), DataSetState::Edit);
    EXPECT_EQ(stored(QStringLiteral("Adams"), QStringLiteral("Name")), QVariant("Adams"));
}

} // namespace
} // namespace px
