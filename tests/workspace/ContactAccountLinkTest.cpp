/*
 * Checks how a contact's business fields are filled from a company account.
 * `ContactAccountLink::copyAccount` finds an account by exact name, makes it the current account
 * and copies the fourteen source/destination pairs of `copiedFields` into the current contact
 * without saving it. `showBusinessInfo` saves pending edits, refills a company list with every
 * account name and copies the account that the contact's Company names. The fixture writes rows to
 * the database before `open()` builds the data module. Tests then compare the contact's fields,
 * the data set states, the accounts' current index and what the database holds.
 */
#include "workspace/ContactAccountLink.h"

#include "ContactTestData.h"

namespace px {
namespace {

using ContactAccountLink::copiedFields;

// The Company box: shows the contact's company when the list holds it.
class FakeCompanyList final : public ContactAccountLink::CompanyList {
public:
    // Keeps the contacts data set by reference so `shownText` reads whichever contact is current
    // at the time; the data set must outlive the list.
    explicit FakeCompanyList(DataSet& people) : people_(people) {}
    void clear() override {
        names.clear();
        // Counting clears lets a test prove the list is refilled exactly once per call.
        ++clears;
    }
    void add(const QString& name) override { names << name; }
    // Reports the contact's Company only if `add` put that name in the list, e.g. Company "Gamma"
    // with names {"Acme", "Beta"} gives an empty string.
    QString shownText() const override {
        const QString company = people_.text(QStringLiteral("Company"));
        return names.contains(company) ? company : QString();
    }
    // Starts with a stale entry, so a list that was not cleared first would read {"left over",
    // "Acme", "Beta"} and fail the name checks.
    QStringList names{QStringLiteral("left over")};
    int clears = 0;

private:
    DataSet& people_;
};

class ContactAccountLinkTest : public ContactDataTest {
protected:
    // Jane works for Beta; her business fields hold values of her own so a copy shows.
    void addJane(const QString& company = QStringLiteral("Beta")) {
        // The Company goes in first; the loop below then adds the fourteen destination fields.
        QVariantMap fields{{QStringLiteral("Company"), company}};
        // Every destination field starts as "old", which no account value equals, so `unchanged()`
        // can tell that nothing was written.
        for (const auto& [from, to] : copiedFields())
            fields.insert(QString::fromLatin1(to), QStringLiteral("old"));
        addContact(QStringLiteral("Jane"), fields);
    }
    // Acme's fields hold "A-" + the field; Beta's "B-" + the field, some of them null.
    void addAccounts() {
        // Acme is added before Beta, and the tests rely on that order: Beta is read at index 1 and
        // `last()` lands on it.
        for (const char* prefix : {"A-", "B-"}) {
            QVariantMap fields;
            for (const auto& [from, to] : copiedFields())
                fields.insert(QString::fromLatin1(from),
                              QString::fromLatin1(prefix) + QString::fromLatin1(from).mid(7, 6));
            // Three of Beta's values are replaced by null variants; in copy order they sit at
            // positions 10, 12 and 13, which the copy test checks stay null on the contact.
            if (prefix[0] == 'B')
                for (const char* empty : {"AccountTel2", "AccountFax2", "AccountWebPage"})
                    fields.insert(QString::fromLatin1(empty), QVariant());
            addAccount(prefix[0] == 'A' ? QStringLiteral("Acme") : QStringLiteral("Beta"), fields);
        }
    }
    // Jane's business fields now, in copy order.
    QVariantList businessFields() {
        QVariantList values;
        // Reads in `copiedFields` order so that position i here pairs with position i of
        // `accountFields`.
        for (const auto& [from, to] : copiedFields())
            values << people().value(QString::fromLatin1(to));
        return values;
    }
    QVariantList accountFields(const QString& name) {
        // Finds the account's row by exact name, then reads each source field at that row index.
        const int index = accounts().indexOfKey(QStringLiteral("AccountName"), name);
        QVariantList values;
        for (const auto& [from, to] : copiedFields())
            values << accounts().valueAt(index, QString::fromLatin1(from));
        return values;
    }
    QVariantList unchanged() {
        QVariantList values;
        // Fourteen entries, the number of pairs the first test checks.
        for (int i = 0; i < 14; ++i)
            values << QStringLiteral("old");
        return values;
    }
};

TEST_F(ContactAccountLinkTest, CopiesFourteenFieldsInOrder) {
    const std::pair<QString, QString> expected[] = {
        {"AccountSize", "CompanySize"},  {"AccountIndustry", "Industry"},
        {"AccountStreet", "BAStreet"},   {"AccountCity", "BACity"},
        {"AccountState", "BAState"},     {"AccountPostalCode", "BAPostalCode"},
        {"AccountCountry", "BACountry"}, {"AccountPostOfficeBox", "BAPostOfficeBox"},
        {"AccountMainTel", "TelMain"},   {"AccountTel1", "TelB1"},
        {"AccountTel2", "TelB2"},        {"AccountFax1", "FaxB1"},
        {"AccountFax2", "FaxB2"},        {"AccountWebPage", "WebPage"}};
    // Position matters: business fields are compared as lists in this order, so a reordered pair
    // would break the other tests too.
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(QString::fromLatin1(copiedFields()[i].first), expected[i].first);
        EXPECT_EQ(QString::fromLatin1(copiedFields()[i].second), expected[i].second);
    }
}

TEST_F(ContactAccountLinkTest, CopyTakesTheAccountsValuesNullsIncludedWithoutSaving) {
    addJane();
    addAccounts();
    open();
    // Moving to Beta first shows that copying Acme has to move the accounts to Acme's row.
    accounts().last();

    EXPECT_TRUE(ContactAccountLink::copyAccount(people(), accounts(), QStringLiteral("Acme")));
    EXPECT_EQ(businessFields(), accountFields(QStringLiteral("Acme")));
    EXPECT_EQ(accounts().text(QStringLiteral("AccountName")), "Acme")
        << "the found account is current";
    EXPECT_TRUE(ContactAccountLink::copyAccount(people(), accounts(), QStringLiteral("Beta")));
    const QVariantList beta = businessFields();
    EXPECT_EQ(beta, accountFields(QStringLiteral("Beta")));
    // Beta's null values overwrite Jane's "old" values instead of being skipped.
    EXPECT_TRUE(beta[10].isNull() && beta[12].isNull() && beta[13].isNull());
    EXPECT_EQ(beta[2], QVariant(QStringLiteral("B-Street")));

    // The contact is left in Edit, and the database still holds "old": the copy does not post.
    EXPECT_EQ(people().state(), DataSetState::Edit);
    EXPECT_EQ(accounts().text(QStringLiteral("AccountName")), "Beta");
    EXPECT_EQ(stored(QStringLiteral("Jane"), QStringLiteral("BAStreet")), QVariant("old"));
}

TEST_F(ContactAccountLinkTest, NameMustMatchExactly) {
    addJane();
    addAccounts();
    open();
    accounts().last();
    // Each of these differs from an account name only by case, by length, by a trailing blank, by
    // being empty or by naming no account, and each must fail.
    for (const char* name : {"beta", "Bet", "Beta ", "", "Gamma"}) {
        EXPECT_FALSE(ContactAccountLink::copyAccount(people(), accounts(), QString::fromUtf8(name)))
            << name;
        EXPECT_EQ(businessFields(), unchanged()) << name;
        // A failed lookup leaves the contact in Browse, not put into Edit, and the accounts stay
        // on Beta where `last()` put them.
        EXPECT_EQ(people().state(), DataSetState::Browse) << name;
        EXPECT_EQ(accounts().currentIndex(), 1) << name << ": the accounts stay where they are";
    }
}

TEST_F(ContactAccountLinkTest, ShowingBusinessInfoListsEveryAccountAndCopiesTheContactsOwn) {
    addJane();
    addAccounts();
    open();
    accounts().last();
    FakeCompanyList list(people());

    EXPECT_TRUE(ContactAccountLink::showBusinessInfo(people(), accounts(), list));
    // One clear, then the names in account order, with no leftover entry.
    EXPECT_EQ(list.clears, 1);
    EXPECT_EQ(list.names, QStringList({"Acme", "Beta"}));
    // Jane's Company is Beta, so Beta's values are the ones copied.
    EXPECT_EQ(businessFields(), accountFields(QStringLiteral("Beta")));
    EXPECT_EQ(accounts().text(QStringLiteral("AccountName")), "Beta")
        << "the contact's account is the current account afterwards";
    EXPECT_EQ(people().state(), DataSetState::Edit);
}

TEST_F(ContactAccountLinkTest, ShowingBusinessInfoMovesTheAccountsNoMoreThanOnce) {
    // Every move of the accounts has the Accounts page follow it: listing the names
    // must not walk through them.
    for (const QString& company : {QStringLiteral("Beta"), QStringLiteral("Gamma")}) {
        SCOPED_TRACE(company.toStdString());
        // Both tables are emptied so each round starts from the same two accounts and one contact;
        // `open()` builds a new module each time.
        db.exec("DELETE FROM People");
        db.exec("DELETE FROM Accounts");
        addJane(company);
        addAccounts();
        open();
        // The accounts are moved to Beta before the signal is connected, so only moves made by
        // `showBusinessInfo` are recorded.
        accounts().moveTo(1);
        std::vector<int> moves;
        QObject::connect(&accounts(), &DataSet::currentChanged, &accounts(),
                         [&moves](int index) { moves.push_back(index); });
        FakeCompanyList list(people());

        EXPECT_TRUE(ContactAccountLink::showBusinessInfo(people(), accounts(), list));
        EXPECT_EQ(list.names, QStringList({"Acme", "Beta"}));
        // Beta is the second account; without an account of its own the contact leaves
        // the accounts on the first.
        const int expected = company == QStringLiteral("Beta") ? 1 : 0;
        // With Company "Beta" the accounts are already on the right row and no move is seen. With
        // "Gamma" the only move is to index 0.
        EXPECT_EQ(moves, expected == 1 ? std::vector<int>{} : std::vector<int>{0});
        EXPECT_EQ(accounts().currentIndex(), expected);
    }
}

TEST_F(ContactAccountLinkTest, CompanyNamingNoAccountLeavesTheContactAsItIs) {
    addJane(QStringLiteral("Gamma"));
    addAccounts();
    open();
    FakeCompanyList list(people());
    // The call still succeeds and lists the accounts, even though Gamma names none of them.
    EXPECT_TRUE(ContactAccountLink::showBusinessInfo(people(), accounts(), list));
    EXPECT_EQ(list.names, QStringList({"Acme", "Beta"}));
    EXPECT_EQ(businessFields(), unchanged());
}

TEST_F(ContactAccountLinkTest, WithoutAccountsTheListIsEmptyAndTheContactUnchanged) {
    addJane();
    open();
    FakeCompanyList list(people());
    EXPECT_TRUE(ContactAccountLink::showBusinessInfo(people(), accounts(), list));
    // The stale entry was cleared and no account names were added.
    EXPECT_TRUE(list.names.isEmpty());
    EXPECT_EQ(businessFields(), unchanged());
}

TEST_F(ContactAccountLinkTest, AnUpToDateCopyLeavesTheContactUnchanged) {
    // Jane's business fields already hold Beta's values: showing Business info finds
    // nothing to change, and the next move has nothing to save.
    addAccounts();
    QVariantMap fields{{QStringLiteral("Company"), QStringLiteral("Beta")}};
    // Starts from an empty People table so the only contact is the Jane written below.
    db.exec("DELETE FROM People");
    // The module is opened before Jane exists only to read Beta's stored values at row 1.
    open();
    for (const auto& [from, to] : copiedFields())
        fields.insert(QString::fromLatin1(to), accounts().valueAt(1, QString::fromLatin1(from)));
    addContact(QStringLiteral("Jane"), fields);
    // Reopened so the contacts data set reads the Jane just written.
    open();
    int saves = 0;
    // Keeps whatever `AfterPost` handler the module set and calls it from the counting wrapper, so
    // the module's own rules still run.
    const DataSet::Event rules = people().AfterPost;
    people().AfterPost = [&](DataSet& ds) {
        ++saves;
        if (rules)
            rules(ds);
    };
    FakeCompanyList list(people());

    EXPECT_TRUE(ContactAccountLink::showBusinessInfo(people(), accounts(), list));
    EXPECT_EQ(people().state(), DataSetState::Edit);
    EXPECT_FALSE(people().modified());
    // `checkBrowseMode` posts only a modified record; zero saves shows that an identical copy
    // marks nothing modified.
    people().checkBrowseMode();
    EXPECT_EQ(saves, 0);

    // A value that differs is copied, and saved by the next move.
    db.exec("UPDATE Accounts SET AccountCity = 'Elsewhere' WHERE AccountName = 'Beta'");
    // The data set reads the changed city only after a refresh.
    accounts().refresh();
    EXPECT_TRUE(ContactAccountLink::showBusinessInfo(people(), accounts(), list));
    EXPECT_TRUE(people().modified());
    people().checkBrowseMode();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(stored(QStringLiteral("Jane"), QStringLiteral("BACity")), QVariant("Elsewhere"));
}

TEST_F(ContactAccountLinkTest, ChangedContactIsSavedOnTheWay) {
    addJane();
    addAccounts();
    open();
    people().edit();
    // An unsaved change to a field outside the fourteen must reach the database during
    // `showBusinessInfo`.
    people().setValue(QStringLiteral("Department"), QStringLiteral("Sales"));
    FakeCompanyList list(people());
    EXPECT_TRUE(ContactAccountLink::showBusinessInfo(people(), accounts(), list));
    EXPECT_EQ(stored(QStringLiteral("Jane"), QStringLiteral("Department")), QVariant("Sales"));
}

TEST_F(ContactAccountLinkTest, RefusedSaveStopsTheSteps) {
    addJane();
    addAccounts();
    open();
    people().edit();
    // A name of blanks is refused when the contact is saved.
    people().setValue(QStringLiteral("Name"), QStringLiteral("   "));
    FakeCompanyList list(people());

    EXPECT_FALSE(ContactAccountLink::showBusinessInfo(people(), accounts(), list));
    // Only Acme was listed before the refused save stopped the call. The contact stays in Edit
    // with its blank name, nothing is copied and the database keeps "Jane".
    EXPECT_EQ(list.names, QStringList({"Acme"}));
    EXPECT_EQ(people().state(), DataSetState::Edit);
    EXPECT_EQ(people().text(QStringLiteral("Name")), QStringLiteral("   "));
    EXPECT_EQ(businessFields(), unchanged());
    EXPECT_EQ(stored(QStringLiteral("Jane"), QStringLiteral("Name")), QVariant("Jane"));
}

TEST_F(ContactAccountLinkTest, RefusedSaveOfAnEditedAccountStopsTheSteps) {
    addJane();
    addAccounts();
    open();
    accounts().moveTo(1);
    accounts().edit();
    // A blank account name is refused when the account is saved, and the steps stop there.
    accounts().setValue(QStringLiteral("AccountName"), QStringLiteral("   "));
    FakeCompanyList list(people());

    EXPECT_FALSE(ContactAccountLink::showBusinessInfo(people(), accounts(), list));
    // The stale entry is gone but no names were added; the account stays in Edit on Beta's row.
    EXPECT_TRUE(list.names.isEmpty());
    EXPECT_EQ(accounts().state(), DataSetState::Edit);
    EXPECT_EQ(accounts().currentIndex(), 1);
    EXPECT_EQ(businessFields(), unchanged());
}

TEST_F(ContactAccountLinkTest, CompanyWithoutContactsStartsANewOne) {
    addAccounts();
    open();
    FakeCompanyList list(people());
    // With no contacts, the contacts data set is left in Insert for a new contact, and nothing is
    // written to People.
    EXPECT_TRUE(ContactAccountLink::showBusinessInfo(people(), accounts(), list));
    EXPECT_EQ(list.names, QStringList({"Acme", "Beta"}));
    EXPECT_EQ(people().state(), DataSetState::Insert);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM People").toInt(), 0);
}

} // namespace
} // namespace px
