// The data layer's behaviour on both engines: the same cases on a file and on a server
// database.
#include "EngineDatabase.h"
#include "data/BatchInsert.h"
#include "data/BeaconetTables.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/DataSet.h"
#include "data/FollowUpActivities.h"
#include "data/MainDataModule.h"
#include "data/TableStore.h"
#include "platform/doubles/FakePlatform.h"

#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

namespace px {
namespace {

// The exact DataError text expected when a save meets a row that another user changed after it was
// read.
const QString kChangedMeanwhile = QStringLiteral(
    "The record was changed by another user since it was read. Refresh to see their version "
    "with your changes kept in it, then save again or discard your changes.");

// Every TEST_P here runs once per Engine. Members are built in declaration order: the fakes, then
// db for the engine from GetParam, and then the connection, which SetUp opens on db.
class BothEnginesTest : public ::testing::TestWithParam<Engine> {
protected:
    ScopedFakePlatform fakes;
    EngineDatabase db{GetParam()};
    Connection connection;

    void SetUp() override { db.open(connection); }

    // A new contact of the first company; returns its key.
    qint64 addContact(const QString& name, const QString& email = {}) {
        // An empty email is bound as a null QVariant and not as empty text.
        db.exec(R"(INSERT INTO "People" ("CompanyID", "Name", "Email") VALUES (1, ?, ?))",
                {name, email.isEmpty() ? QVariant() : QVariant(email)});
        // Takes the largest key as the new row's key, which holds because keys in this table only
        // grow.
        return db.scalar(R"(SELECT MAX("PersonID") FROM "People")").toLongLong();
    }
    QString nameOf(qint64 personId) {
        return db.scalar(R"(SELECT "Name" FROM "People" WHERE "PersonID" = ?)", {personId})
            .toString();
    }
    // Runs one full save on the given row: move to it, edit, set a single field, then post.
    static void save(DataSet& ds, int row, const char* field, const QString& value) {
        ds.moveTo(row);
        ds.edit();
        ds.setValue(field, value);
        ds.post();
    }
};

std::string engineName(const ::testing::TestParamInfo<Engine>& info) {
    // Gives the parameterised cases readable suffixes such as File and Server.
    return info.param == Engine::File ? "File" : "Server";
}

} // namespace

TEST_P(BothEnginesTest, ReadsAddsChangesAndDeletesRows) {
    const qint64 ann = addContact(QStringLiteral("Ann"), QStringLiteral("ann@example.com"));
    DataSet people(QStringLiteral("PeopleCompanyDet"), connection, QStringLiteral("People"));
    people.open();
    ASSERT_EQ(people.recordCount(), 1);
    EXPECT_EQ(people.value(QStringLiteral("PersonID")).toLongLong(), ann);
    EXPECT_EQ(people.text(QStringLiteral("Email")), QStringLiteral("ann@example.com"));

    people.append();
    people.setValue(QStringLiteral("CompanyID"), 1);
    people.setValue(QStringLiteral("Name"), QStringLiteral("Bob"));
    people.post();
    // The key assigned on post is read back from the data set itself.
    const qint64 bob = people.value(QStringLiteral("PersonID")).toLongLong();
    EXPECT_GT(bob, ann);
    EXPECT_EQ(nameOf(bob), QStringLiteral("Bob"));

    people.edit();
    people.setValue(QStringLiteral("Name"), QStringLiteral("Robert"));
    people.post();
    EXPECT_EQ(nameOf(bob), QStringLiteral("Robert"));
    EXPECT_EQ(people.text(QStringLiteral("Name")), QStringLiteral("Robert"));

    // Deletes Bob, the current row, and leaves only Ann in both the table and the data set.
    people.remove();
    EXPECT_EQ(db.scalar(R"(SELECT COUNT(*) FROM "People")").toInt(), 1);
    EXPECT_EQ(people.recordCount(), 1);

    // Another connection reads what this one wrote.
    Connection other;
    db.open(other);
    DataSet theirs(QStringLiteral("PeopleCompanyDet"), other, QStringLiteral("People"));
    theirs.open();
    ASSERT_EQ(theirs.recordCount(), 1);
    EXPECT_EQ(theirs.text(QStringLiteral("Name")), QStringLiteral("Ann"));
}

TEST_P(BothEnginesTest, KeepsAccentsAndLetterCaseByteForByte) {
    const QStringList names = {
        QStringLiteral("Émile ZOË straße"),
        QStringLiteral("émile zoë STRASSE"),
        QString::fromUtf8("e\xcc\x81mile"), // the accent as a combining mark
        QStringLiteral("O'Brien \"the\" ?:x"),
    };
    DataSet people(QStringLiteral("PeopleCompanyDet"), connection, QStringLiteral("People"));
    people.open();
    for (const QString& name : names) {
        people.append();
        people.setValue(QStringLiteral("Name"), name);
        people.post();
    }
    Connection other;
    db.open(other);
    DataSet theirs(QStringLiteral("PeopleCompanyDet"), other, QStringLiteral("People"));
    theirs.open();
    ASSERT_EQ(theirs.recordCount(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        theirs.moveTo(i);
        // The comparison is on UTF-8 bytes, so no change of letter case or accent form can pass as
        // equal.
        EXPECT_EQ(theirs.text(QStringLiteral("Name")).toUtf8(), names[i].toUtf8());
        EXPECT_EQ(nameOf(theirs.value(QStringLiteral("PersonID")).toLongLong()).toUtf8(),
                  names[i].toUtf8());
    }
}

TEST_P(BothEnginesTest, AQueryTakesItsNamedParameters) {
    addContact(QStringLiteral("Ann"));
    addContact(QStringLiteral("Bob"));
    addContact(QStringLiteral("Cleo"));
    // Dan belongs to company 2, so the query never selects him.
    db.exec(R"(INSERT INTO "People" ("CompanyID", "Name") VALUES (2, 'Dan'))");
    auto query = DataSet::query(QStringLiteral("Named"), connection,
                                QStringLiteral(R"(SELECT "PersonID", "Name" FROM "People" )"
                                               R"(WHERE "CompanyID" = :Company AND )"
                                               R"(("Name" <> :Skip OR :Skip IS NULL) )"
                                               R"(ORDER BY "PersonID")"));
    query->setParameter(QStringLiteral("Company"), 1);
    query->setParameter(QStringLiteral("Skip"), QStringLiteral("Bob"));
    query->open();
    // Company 1 without Bob leaves Ann and Cleo, in key order.
    ASSERT_EQ(query->recordCount(), 2);
    EXPECT_EQ(query->text(QStringLiteral("Name")), QStringLiteral("Ann"));
    query->next();
    EXPECT_EQ(query->text(QStringLiteral("Name")), QStringLiteral("Cleo"));

    // The query is closed before the parameter changes and then opened again so that it reads with
    // the new value.
    query->close();
    query->setParameter(QStringLiteral("Skip"), QVariant());
    query->open();
    EXPECT_EQ(query->recordCount(), 3);
}

namespace {
// One two-user save: the row and field the other user changes and the value they save, the field
// this user changes on row 0, and whether this user's post must be refused.
struct SaveCase {
    const char* label;
    int theirRow;
    const char* theirField;
    const char* theirValue;
    const char* myField;
    bool refused;
};
// Makes gtest print a case by its label only.
void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.label;
}
class TwoUsersTest : public ::testing::TestWithParam<std::tuple<Engine, SaveCase>> {
protected:
    ScopedFakePlatform fakes;
    EngineDatabase db{std::get<0>(GetParam())};
    Connection first, second;
};
} // namespace

// Two users on one database: each has a connection and a data set over People.
TEST_P(TwoUsersTest, ASaveOverAnotherUsersChangeIsRefusedAndKeptInEdit) {
    const SaveCase c = std::get<1>(GetParam());
    // stored looks up PersonID row + 1, so Ann is taken as key 1 and Bob as key 2 in the new
    // table.
    db.exec(R"(INSERT INTO "People" ("CompanyID", "Name", "Email") VALUES (1, 'Ann', 'a@x.org'))");
    db.exec(R"(INSERT INTO "People" ("CompanyID", "Name", "Email") VALUES (1, 'Bob', 'b@x.org'))");
    db.open(first);
    db.open(second);
    DataSet mine(QStringLiteral("PeopleCompanyDet"), first, QStringLiteral("People"));
    DataSet theirs(QStringLiteral("PeopleCompanyDet"), second, QStringLiteral("People"));
    // Both data sets read the rows before either user saves anything.
    mine.open();
    theirs.open();

    theirs.moveTo(c.theirRow);
    theirs.edit();
    theirs.setValue(QString::fromLatin1(c.theirField), QString::fromUtf8(c.theirValue));
    theirs.post();

    mine.moveTo(0);
    mine.edit();
    // This edit starts from the row as read at open, which is before the other user's save.
    mine.setValue(QString::fromLatin1(c.myField), QStringLiteral("mine"));
    const auto stored = [&](int row, const char* field) {
        return db
            .scalar(QStringLiteral(R"(SELECT "%1" FROM "People" WHERE "PersonID" = ?)")
                        .arg(QLatin1String(field)),
                    {row + 1})
            .toString();
    };
    if (c.refused) {
        try {
            mine.post();
            FAIL() << "the save went through";
        } catch (const DataError& e) {
            EXPECT_EQ(e.message(), kChangedMeanwhile);
        }
        // A refused post keeps the data set in Edit with the user's value, so the user can refresh
        // and keep their change.
        EXPECT_EQ(mine.state(), DataSetState::Edit);
        EXPECT_EQ(mine.text(QString::fromLatin1(c.myField)), QStringLiteral("mine"));
    } else {
        mine.post();
        EXPECT_EQ(stored(0, c.myField), QStringLiteral("mine"));
    }
    // Whatever the case, the other user's saved value stays in the table.
    EXPECT_EQ(stored(c.theirRow, c.theirField), QString::fromUtf8(c.theirValue));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoUsersTest,
    ::testing::Combine(::testing::Values(Engine::File, Engine::Server),
                       ::testing::Values(SaveCase{"SameField", 0, "Name", "Anna", "Name", true},
                                         SaveCase{"LetterCaseOnly", 0, "Name", "ANN", "Name", true},
                                         SaveCase{"AccentOnly", 0, "Name", "Ánn", "Name", true},
                                         SaveCase{"OtherFieldOfTheRow", 0, "Email", "anna@x.org",
                                                  "Name", false},
                                         SaveCase{"OtherRow", 1, "Name", "Bobby", "Name", false})),
    [](const auto& info) {
        // Builds names such as File_SameField from the engine and the case's label.
        return engineName({std::get<0>(info.param), info.index}) + "_" +
               std::get<1>(info.param).label;
    });

TEST_P(BothEnginesTest, AnotherUsersChangeIsNoticedAndOwnChangesAreNot) {
    addContact(QStringLiteral("Ann"));
    TableStore& people = connection.store(QStringLiteral("People"));
    ASSERT_EQ(people.rows()->size(), 1u);
    const qint64 before = connection.dataVersion();

    DataSet mine(QStringLiteral("PeopleCompanyDet"), connection, QStringLiteral("People"));
    mine.open();
    save(mine, 0, "Name", QStringLiteral("Anna"));
    // The connection's own save leaves its data version unchanged.
    EXPECT_EQ(connection.dataVersion(), before) << "this connection's own save";

    Connection other;
    db.open(other);
    DataSet theirs(QStringLiteral("PeopleCompanyDet"), other, QStringLiteral("People"));
    theirs.open();
    theirs.append();
    theirs.setValue(QStringLiteral("Name"), QStringLiteral("Bob"));
    theirs.post();
    // The server's notice comes a moment after the other connection's commit.
    const QDeadlineTimer deadline(10000);
    while (connection.dataVersion() == before && !deadline.hasExpired())
        QThread::msleep(5);
    EXPECT_NE(connection.dataVersion(), before);
    // Once the version has changed, rows() reads the table again and sees Bob.
    EXPECT_EQ(people.rows()->size(), 2u) << "the table is read again";
}

TEST_P(BothEnginesTest, ABatchInsertWritesItsRowsAndNamesARefusedOne) {
    // The count is taken first because CalendarDays may hold rows before the test starts.
    const int daysBefore = db.scalar(R"(SELECT COUNT(*) FROM "CalendarDays")").toInt();
    // Loading the empty table gives the store a set that the batch must update.
    ASSERT_TRUE(connection.store(QStringLiteral("People")).rows()->empty());
    {
        BatchInsert batch(connection, QStringLiteral("People"),
                          {QStringLiteral("CompanyID"), QStringLiteral("Name")});
        for (int i = 0; i < 150; ++i) {
            const QByteArray name = QStringLiteral("Zoë %1").arg(i).toUtf8();
            batch.add({BatchValue::ofInteger(1), BatchValue::ofText(name)});
        }
        batch.commit();
        EXPECT_EQ(batch.committedRows(), 150);
    }
    EXPECT_EQ(db.scalar(R"(SELECT COUNT(*) FROM "People")").toInt(), 150);
    // The shared rows hold them as the table does, keys included, without reading it again.
    const auto rows = connection.store(QStringLiteral("People")).current();
    ASSERT_EQ(rows->size(), 150u);
    const TableStore& store = connection.store(QStringLiteral("People"));
    const int key = store.columnIndex(QStringLiteral("PersonID"));
    const int name = store.columnIndex(QStringLiteral("Name"));
    // Each shared row's name matches the table's name under the same key, so the keys held in
    // memory are the ones the database assigned.
    for (const RowPtr& row : *rows)
        EXPECT_EQ(row->text(name), nameOf(row->integer(key)));

    // A day that is there already: the rows before it go in, it and those after do not.
    BatchInsert days(connection, QStringLiteral("CalendarDays"), {QStringLiteral("Day")});
    std::vector<QByteArray> texts;
    for (int i = 0; i < 100; ++i)
        texts.push_back(i == 70 ? QByteArray("day 3") : QByteArray("day ") + QByteArray::number(i));
    try {
        for (const QByteArray& text : texts)
            days.add({BatchValue::ofText(text)});
        days.commit();
        FAIL() << "the same day went in twice";
    } catch (const BatchRowError& e) {
        EXPECT_EQ(e.row, 70);
    }
    // Rows 0 to 69 went in: 70 rows, with the refused row and the rows after it left out.
    EXPECT_EQ(days.committedRows(), 70);
    EXPECT_EQ(db.scalar(R"(SELECT COUNT(*) FROM "CalendarDays")").toInt(), daysBefore + 70);
}

// Values that a stream of rows must escape or tell apart arrive as they were given, in the
// table and in the shared rows alike; so do rows given their own keys.
TEST_P(BothEnginesTest, ABatchInsertKeepsEveryValueAsGiven) {
    struct Case {
        QByteArray name;
        std::optional<double> anniversary;
    };
    // Tab, newline, carriage return, backslash, \N, \. and an empty name must survive escaping.
    // 0.1 + 0.2 is not exactly 0.3 and the extremes come near the limits of a double, so any
    // rounding on the way breaks the exact comparison below.
    const std::vector<Case> cases = {
        {"tab\there", 46001.5},        {"two\nlines", std::nullopt}, {"back\\slash \\N", 0.1 + 0.2},
        {"carriage\rreturn", -1e-300}, {"Zoë Ünal", 1e300},          {"", 46100},
        {"\\.", std::nullopt},
    };
    ASSERT_TRUE(connection.store(QStringLiteral("People")).rows()->empty());
    {
        BatchInsert batch(connection, QStringLiteral("People"),
                          {QStringLiteral("CompanyID"), QStringLiteral("Name"),
                           QStringLiteral("Anniversary"), QStringLiteral("Email")});
        for (const Case& c : cases)
            batch.add({BatchValue::ofInteger(1), BatchValue::ofText(c.name),
                       c.anniversary ? BatchValue::ofReal(*c.anniversary) : BatchValue(),
                       BatchValue()});
        batch.commit();
    }
    const TableStore& store = connection.store(QStringLiteral("People"));
    const auto rows = store.current();
    ASSERT_EQ(rows->size(), cases.size());
    const int key = store.columnIndex(QStringLiteral("PersonID"));
    const int name = store.columnIndex(QStringLiteral("Name"));
    const int anniversary = store.columnIndex(QStringLiteral("Anniversary"));
    const int email = store.columnIndex(QStringLiteral("Email"));
    for (size_t i = 0; i < cases.size(); ++i) {
        // The shared rows are in the same order as the rows were added.
        const Row& row = *(*rows)[i];
        const QString expected = QString::fromUtf8(cases[i].name);
        EXPECT_EQ(row.text(name), expected);
        EXPECT_EQ(nameOf(row.integer(key)), expected) << "the table holds the same name";
        const QVariant stored = db.scalar(
            R"(SELECT "Anniversary" FROM "People" WHERE "PersonID" = ?)", {row.integer(key)});
        if (cases[i].anniversary) {
            // The doubles are compared exactly, in the table and in the shared row alike.
            EXPECT_EQ(stored.toDouble(), *cases[i].anniversary) << expected.toStdString();
            EXPECT_EQ(row.real(anniversary), *cases[i].anniversary);
        } else {
            EXPECT_TRUE(stored.isNull()) << expected.toStdString();
            EXPECT_TRUE(row.isNull(anniversary));
        }
        EXPECT_TRUE(row.isNull(email));
        EXPECT_TRUE(
            db.scalar(R"(SELECT "Email" FROM "People" WHERE "PersonID" = ?)", {row.integer(key)})
                .isNull());
    }

    // Rows that bring their keys keep them.
    {
        BatchInsert keyed(connection, QStringLiteral("People"),
                          {QStringLiteral("PersonID"), QStringLiteral("Name")});
        // A key given in the row is stored as given and is not replaced by a new one.
        keyed.add({BatchValue::ofInteger(500), BatchValue::ofText("Given 500")});
        keyed.commit();
    }
    EXPECT_EQ(nameOf(500), QStringLiteral("Given 500"));
}

// The programs' own queries, as they open at start-up and when a window needs them.
TEST_P(BothEnginesTest, TheProgramsQueriesReadTheirRows) {
    // Baker and bAKER differ only in letter case; Breminder holds 'true', NULL and 'FALSE', and
    // only Ann ends up as a reminder contact.
    db.exec(R"(INSERT INTO "People" ("CompanyID", "Name", "Profession", "Breminder") )"
            R"(VALUES (1, 'Ann', 'Baker', 'true'), (1, 'Bob', 'bAKER', NULL), )"
            R"((1, 'Cleo', 'Mason', 'FALSE'))");
    db.exec(R"(INSERT INTO "Projects" ("CompanyID", "Name") VALUES (1, 'P'))");
    db.exec(R"(INSERT INTO "SubProjects" ("ProjectID", "Name") VALUES (1, 'A'))");
    db.exec(R"(INSERT INTO "SubProjectHistory" ("SubProjectID", "SubProjectStatusID", "Date") )"
            R"(VALUES (1, 2, 46100), (1, 1, 46090))");
    // Person 1 has two follow-ups, one of them without a date, and person 2 has one; the
    // follow-ups for person 1 number 2.
    db.exec(R"(INSERT INTO "PeopleFollowUp" ("PersonID", "FUDate") VALUES (1, 46001), )"
            R"((1, NULL), (2, 46000))");
    // Only the event that has a time becomes an alert.
    db.exec(R"(INSERT INTO "CalendarEvents" ("Time", "Action") VALUES (46392.375, 'Call'), )"
            R"((NULL, 'Someday'))");

    MainDataModule module;
    // The module's connection is opened on the test database before its data sets are opened.
    db.open(module.MainADOConnection);
    module.OpenDataSets(true);
    EXPECT_EQ(module.ProfessionQuery->recordCount(), 2) << "one entry whatever its letter case";
    DataSet& history = *module.SubProjectHistoryQ;
    history.close();
    // SPID is given as the text "1", yet it still matches subproject 1.
    history.setParameter(QStringLiteral("SPID"), QStringLiteral("1"));
    history.open();
    ASSERT_EQ(history.recordCount(), 2);
    EXPECT_EQ(history.value(QStringLiteral("SubProjectStatusID")).toInt(), 1) << "by date";

    auto followUps = followUpActivities(module.MainADOConnection, 1);
    EXPECT_EQ(followUps->recordCount(), 2);
    auto reminders = openReminderContacts(module.MainADOConnection);
    ASSERT_EQ(reminders->recordCount(), 1);
    EXPECT_EQ(reminders->text(QStringLiteral("Name")), QStringLiteral("Ann"));
    auto alerts = openAlertEvents(module.MainADOConnection);
    ASSERT_EQ(alerts->recordCount(), 1);
    EXPECT_EQ(alerts->text(QStringLiteral("Action")), QStringLiteral("Call"));
}

INSTANTIATE_TEST_SUITE_P(Engines, BothEnginesTest, ::testing::Values(Engine::File, Engine::Server),
                         engineName);

} // namespace px
