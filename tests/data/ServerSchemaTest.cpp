/*
 * Checks what createServerDatabase builds in a new database on the shared PostgreSQL test server:
 * the starting rows and layout version, a text collation that agrees with compareTexts, lengths
 * counted in characters, one row per day, a rowid on every table, change announcements on
 * kServerChangeChannel, and refusal of a database that already holds tables. Each fixture test
 * makes its own database, connects a PgConnection to it, and has SetUp build the tables. The
 * helper scalar reads the first cell of a result.
 */
#include "data/postgres/ServerSchema.h"

#include "TestPostgresServer.h"
#include "data/Schema.h"
#include "data/TextOrder.h"
#include "data/postgres/PgConnection.h"

#include <gtest/gtest.h>

using namespace px;

namespace {

// The members are initialised in the order they are declared. db connects to database, so database
// must stay above it.
class ServerSchemaTest : public ::testing::Test {
protected:
    QString database = sharedPostgresServer().createDatabase();
    PgConnection db{database};

    void SetUp() override { createServerDatabase(db); }

    // Returns the first column of the first row as text, or a null QString when the query yields
    // no rows.
    QString scalar(const QString& sql, const QVariantList& values = {}) {
        const PgResult r = db.exec(sql, values);
        return r.rows() > 0 ? r.text(0, 0) : QString();
    }
};

// Maps any int to -1, 0 or 1 by subtracting two bools: -7 gives 0 - 1 = -1 and 12 gives 1 - 0 = 1.
// compareTexts may return any magnitude, while the SQL CASE below yields only these three.
int sign(int n) {
    return (n > 0) - (n < 0);
}

} // namespace

// Each table listed by initialRows holds exactly its starting rows. PxMeta holds only the
// SchemaVersion row, and the next Companies key after the single starting company is 2.
TEST_F(ServerSchemaTest, StartsWithTheRowsTheProgramsRelyOn) {
    for (const InitialRows& rows : initialRows())
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(rows.table)),
                  QString::number(rows.rows.size()))
            << qPrintable(rows.table);
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"CompanyID\" FROM \"Companies\"")),
              QStringLiteral("1"));
    // The layout version, and no password verifier: the login is the server's.
    const PgResult meta = db.exec(QStringLiteral("SELECT \"Name\", \"Value\" FROM \"PxMeta\""));
    ASSERT_EQ(meta.rows(), 1);
    EXPECT_EQ(meta.text(0, 0), QStringLiteral("SchemaVersion"));
    EXPECT_EQ(meta.text(0, 1), QString::number(kSchemaVersion));
    // New keys follow the starting rows.
    EXPECT_EQ(scalar(QStringLiteral("INSERT INTO \"Companies\" (\"Name\") VALUES ($1) RETURNING "
                                    "\"CompanyID\""),
                     {QStringLiteral("Second")}),
              QStringLiteral("2"));
}

// Twenty-one names that differ in accents, case, punctuation and digits go through the server's
// ORDER BY and through every pairwise comparison, and both must agree with compareTexts.
TEST_F(ServerSchemaTest, CollationOrdersAndComparesTextsAsTheFileDoes) {
    const QStringList words = {
        QStringLiteral("c"),      QStringLiteral("B"),      QStringLiteral("a"),
        QStringLiteral("é"),      QStringLiteral("É"),      QStringLiteral("e"),
        QStringLiteral("Eve"),    QStringLiteral("Émile"),  QStringLiteral("alpha"),
        QStringLiteral("Zeta"),   QStringLiteral("baker"),  QStringLiteral("BAKER"),
        QStringLiteral("Łódź"),   QStringLiteral("lodz"),   QStringLiteral("Ærø"),
        QStringLiteral("O'Neil"), QStringLiteral("o neil"), QStringLiteral("10"),
        QStringLiteral("9"),      QStringLiteral("Zoë"),    QStringLiteral("zoe"),
    };
    for (const QString& w : words)
        db.exec(QStringLiteral("INSERT INTO \"People\" (\"Name\") VALUES ($1)"), {w});

    // The people's names in the server's order: a, B, c as the file lists them.
    const PgResult ordered =
        db.exec(QStringLiteral("SELECT \"Name\" FROM \"People\" ORDER BY \"Name\""));
    ASSERT_EQ(ordered.rows(), words.size());
    // Only neighbours are checked, with <= rather than <, because names the collation counts as
    // equal may come back in either order.
    for (int r = 1; r < ordered.rows(); ++r)
        EXPECT_LE(compareTexts(ordered.text(r - 1, 0), ordered.text(r, 0)), 0)
            << qPrintable(ordered.text(r - 1, 0)) << " before " << qPrintable(ordered.text(r, 0));

    // Every pair compares on the server as the file's order compares it.
    const PgResult pairs = db.exec(QStringLiteral(
        "SELECT a.\"Name\", b.\"Name\", CASE WHEN a.\"Name\" < b.\"Name\" THEN -1 WHEN a.\"Name\" "
        "= b.\"Name\" THEN 0 ELSE 1 END FROM \"People\" a CROSS JOIN \"People\" b"));
    // The cross join pairs each of the 21 names with every name, itself included: 21 × 21 = 441
    // rows.
    ASSERT_EQ(pairs.rows(), words.size() * words.size());
    for (int r = 0; r < pairs.rows(); ++r)
        EXPECT_EQ(pairs.text(r, 2).toInt(), sign(compareTexts(pairs.text(r, 0), pairs.text(r, 1))))
            << qPrintable(pairs.text(r, 0)) << " against " << qPrintable(pairs.text(r, 1));

    // Plain byte order would give B,a,c, since 'B' (0x42) sorts before 'a' (0x61); the collation
    // gives a,B,c.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(\"Name\", ',' ORDER BY \"Name\") FROM "
                                    "\"People\" WHERE \"Name\" IN ('c', 'B', 'a')")),
              QStringLiteral("a,B,c"));
    // Equality follows the collation too: "É" matches two of the names inserted, itself and one
    // other that compares equal to it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM \"People\" WHERE \"Name\" = $1"),
                     {QStringLiteral("É")}),
              QStringLiteral("2"));
    // The file's queries name the order as they are.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(DISTINCT \"Name\" COLLATE PXTEXT) FROM "
                                    "\"People\" WHERE \"Name\" IN ('baker', 'BAKER')")),
              QStringLiteral("1"));
}

// For each field, a text of exactly the field's size in é characters is kept, and one more
// character is refused with the server's message naming that size.
TEST_F(ServerSchemaTest, RefusesATextLongerThanItsField) {
    struct Case {
        const char* table;
        const char* field;
        int size;
    };
    for (const Case& c : {Case{"People", "Name", 255}, Case{"People", "Title", 10},
                          Case{"CalendarDays", "Day", 50}}) {
        const QString insert = QStringLiteral("INSERT INTO \"%1\" (\"%2\") VALUES ($1)")
                                   .arg(QLatin1String(c.table), QLatin1String(c.field));
        // The size counts characters, not bytes.
        db.exec(insert, {QString(c.size, QChar(0x00E9))});
        try {
            // For Title, ten é characters take 20 bytes in UTF-8 and are kept, while these eleven
            // 'x' take only 11 bytes and are refused, so the limit is on characters.
            db.exec(insert, {QString(c.size + 1, QLatin1Char('x'))});
            ADD_FAILURE() << c.table << "." << c.field << ": a longer text was kept";
        } catch (const PgError& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("value too long for type character varying(%1)").arg(c.size));
        }
    }
}

// 23505 is PostgreSQL's SQLSTATE for a unique violation, so Day holds at most one row for each
// value.
TEST_F(ServerSchemaTest, RefusesASecondRowForTheSameDay) {
    const QString insert = QStringLiteral("INSERT INTO \"CalendarDays\" (\"Day\") VALUES ($1)");
    db.exec(insert, {QStringLiteral("12/17/2026")});
    try {
        db.exec(insert, {QStringLiteral("12/17/2026")});
        ADD_FAILURE() << "a second row for the day was kept";
    } catch (const PgError& e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("23505"));
    }
}

// In People, rowid follows PersonID whether the key is counted, given or changed by an UPDATE.
// Business gets its own rising numbers that cannot be inserted by hand, and every table in
// schemaTables answers a query on rowid.
TEST_F(ServerSchemaTest, EveryRowHasARowidAsOnTheFile) {
    // A table with a counter: the rowid is the key, also a key given or changed.
    const QString rowid = scalar(QStringLiteral("INSERT INTO \"People\" (\"Name\") VALUES "
                                                "('Ann') RETURNING rowid"));
    EXPECT_EQ(rowid, scalar(QStringLiteral("SELECT \"PersonID\" FROM \"People\"")));
    EXPECT_EQ(scalar(QStringLiteral("INSERT INTO \"People\" (\"PersonID\", \"Name\") VALUES "
                                    "(40, 'Bob') RETURNING rowid")),
              QStringLiteral("40"));
    EXPECT_EQ(scalar(QStringLiteral("UPDATE \"People\" SET \"PersonID\" = 41 WHERE rowid = 40 "
                                    "RETURNING rowid")),
              QStringLiteral("41"));
    // A table without one numbers its rows itself, one number per row.
    for (int i = 0; i < 3; ++i)
        db.exec(QStringLiteral("INSERT INTO \"Business\" (\"PersonID\") VALUES (41)"));
    // Only a strict rise from row to row is required; the numbers need not be consecutive.
    const PgResult ids = db.exec(QStringLiteral("SELECT rowid FROM \"Business\" ORDER BY rowid"));
    ASSERT_EQ(ids.rows(), 3);
    EXPECT_LT(ids.text(0, 0).toLongLong(), ids.text(1, 0).toLongLong());
    EXPECT_LT(ids.text(1, 0).toLongLong(), ids.text(2, 0).toLongLong());
    // Nobody sets it by hand.
    EXPECT_THROW(db.exec(QStringLiteral("INSERT INTO \"Business\" (rowid) VALUES (1)")), PgError);
    // Every table has one.
    for (const TableDef& t : schemaTables())
        EXPECT_NO_THROW(
            db.exec(QStringLiteral("SELECT rowid FROM \"%1\" WHERE rowid = $1").arg(t.name), {1}))
            << qPrintable(t.name);
}

// A second connection listens on the change channel while the fixture's connection runs each
// statement. Every statement that changes a table must bring one notification whose payload is
// that table's name, and the SELECT must bring none.
TEST_F(ServerSchemaTest, AnnouncesChangesOfEveryTable) {
    PgConnection listener(database);
    listener.exec(QStringLiteral("LISTEN ") + QLatin1String(kServerChangeChannel));
    struct Case {
        const char* sql;
        const char* announced; // the table named, or nullptr for none
    };
    const Case cases[] = {
        {"INSERT INTO \"People\" (\"Name\") VALUES ('Ann')", "People"},
        {"UPDATE \"People\" SET \"Name\" = 'Anne'", "People"},
        {"INSERT INTO \"CalendarDays\" (\"Day\") VALUES ('1/5/2027')", "CalendarDays"},
        {"INSERT INTO \"CalendarEvents\" (\"Time\", \"Action\") VALUES (46392.375, 'Call')",
         "CalendarEvents"},
        {"DELETE FROM \"CalendarEvents\"", "CalendarEvents"},
        {"UPDATE \"Companies\" SET \"Name\" = 'Ours'", "Companies"},
        {"INSERT INTO \"Accounts\" (\"AccountName\") VALUES ('Acme')", "Accounts"},
        {"SELECT count(*) FROM \"People\"", nullptr},
        {"DELETE FROM \"People\"", "People"},
    };
    for (const Case& c : cases) {
        db.exec(QString::fromLatin1(c.sql));
        if (!c.announced)
            continue;
        // Whatever came first was sent for this statement: nothing came for the ones
        // before that announce nothing.
        const auto n = listener.waitForNotification(10000);
        ASSERT_TRUE(n) << c.sql;
        EXPECT_EQ(n->channel, QLatin1String(kServerChangeChannel));
        EXPECT_EQ(n->payload, QLatin1String(c.announced)) << c.sql;
        // No second notification is waiting, so each announcing statement here sent exactly one.
        EXPECT_FALSE(listener.takeNotification()) << c.sql;
    }
}

// Not a fixture test: the database comes with a table of its own and one row. createServerDatabase
// must throw a DataError naming that table and change nothing.
TEST(ServerSchema, RefusesADatabaseThatHoldsTablesAndChangesNothing) {
    PgConnection db(sharedPostgresServer().createDatabase());
    db.exec(QStringLiteral("CREATE TABLE \"Notes\" (\"Text\" text)"));
    db.exec(QStringLiteral("INSERT INTO \"Notes\" VALUES ('kept')"));
    try {
        createServerDatabase(db);
        FAIL() << "not refused";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("The database already holds tables (public.Notes); the tables "
                                 "are made only in an empty database, and this one is left as "
                                 "it is."));
    }
    const PgResult tables = db.exec(
        QStringLiteral("SELECT relname FROM pg_class WHERE relnamespace = 'public'::regnamespace"));
    // pg_class also lists indexes and sequences, so a single row in public means nothing at all
    // was created there.
    ASSERT_EQ(tables.rows(), 1);
    EXPECT_EQ(tables.text(0, 0), QStringLiteral("Notes"));
    // The collation is checked as well, so the refusal must come before anything is created.
    EXPECT_EQ(db.exec(QStringLiteral("SELECT count(*) FROM pg_collation WHERE collname = $1"),
                      {QString::fromLatin1(kServerTextCollation)})
                  .text(0, 0),
              QStringLiteral("0"));
    EXPECT_EQ(db.exec(QStringLiteral("SELECT \"Text\" FROM \"Notes\"")).text(0, 0),
              QStringLiteral("kept"));
}
