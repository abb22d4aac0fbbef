/*
 * Tests toServerMarks, which rewrites ? and :name marks into numbered $n marks and COLLATE BINARY
 * into COLLATE "C", and PgEngine, which runs statements, bound values, transactions and COPY on a
 * PostgreSQL connection it owns. The engine tests check how server types map to Row kinds, that
 * bound and copied values come back byte for byte, how changes() counts rows, and that a failed
 * statement or copy leaves its transaction open.
 */
#include "data/postgres/PgEngine.h"

#include "TestPostgresServer.h"
#include "data/DataError.h"
#include "data/postgres/PgConnection.h"

#include <gtest/gtest.h>

using namespace px;

namespace {

// One rewrite case: label names the test instance, sql is the input, server the expected output
// and count the expected number of marks.
struct MarksCase {
    const char* label;
    const char* sql;
    const char* server;
    int count;
};

class ServerMarksTest : public ::testing::TestWithParam<MarksCase> {};

} // namespace

TEST_P(ServerMarksTest, NumbersTheMarksAsTheFileDoes) {
    const MarksCase c = GetParam();
    const ServerMarks marks = toServerMarks(QString::fromUtf8(c.sql));
    EXPECT_EQ(marks.sql, QString::fromUtf8(c.server));
    EXPECT_EQ(marks.count, c.count);
    // Each number gets one entry in names, so its size equals the count.
    EXPECT_EQ(marks.names.size(), c.count);
}

// Repeated names reuse their first number; marks inside quoted texts, quoted names, comments and
// :: casts stay as written; a name runs on through accented letters. COLLATE BINARY becomes
// COLLATE "C" in any case and spacing, but not when quoted, inside a longer word or as a parameter
// name: "b collate  binary" keeps its lower-case keyword and becomes "b collate \"C\"" with one
// space.
INSTANTIATE_TEST_SUITE_P(
    Table, ServerMarksTest,
    ::testing::Values(MarksCase{"Questions", "UPDATE t SET a = ?, b = ? WHERE rowid = ?",
                                "UPDATE t SET a = $1, b = $2 WHERE rowid = $3", 3},
                      MarksCase{"NamesKeepTheirNumber",
                                "SELECT * FROM t WHERE a = :Id OR b = :Id AND c = ?",
                                "SELECT * FROM t WHERE a = $1 OR b = $1 AND c = $2", 2},
                      MarksCase{"QuotedTextsAndNamesStay",
                                "SELECT 'it''s ? :x', \"odd?\"\"name:y\" FROM t WHERE a = :a",
                                "SELECT 'it''s ? :x', \"odd?\"\"name:y\" FROM t WHERE a = $1", 1},
                      MarksCase{"CastsStay", "SELECT a::text FROM t WHERE b = :b::bigint",
                                "SELECT a::text FROM t WHERE b = $1::bigint", 1},
                      MarksCase{"CommentsStay",
                                "SELECT a -- what? :x\nFROM t /* :y ? */ WHERE b = ?",
                                "SELECT a -- what? :x\nFROM t /* :y ? */ WHERE b = $1", 1},
                      MarksCase{"AccentedName", "SELECT * FROM t WHERE a = :Société",
                                "SELECT * FROM t WHERE a = $1", 1},
                      MarksCase{"ByteOrder",
                                "SELECT a COLLATE BINARY, b collate  binary, c COLLATE PXTEXT, "
                                "'COLLATE BINARY', d COLLATE \"BINARY\", e COLLATE BINARYX, "
                                "f_COLLATE BINARY FROM t WHERE g = :collate",
                                "SELECT a COLLATE \"C\", b collate \"C\", c COLLATE PXTEXT, "
                                "'COLLATE BINARY', d COLLATE \"BINARY\", e COLLATE BINARYX, "
                                "f_COLLATE BINARY FROM t WHERE g = $1",
                                1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ServerMarks, TellsWhichNameHasWhichNumber) {
    const ServerMarks marks = toServerMarks(QStringLiteral("SELECT ? WHERE :b = :a OR :b"));
    // names[i] is the name of mark $(i+1), kept with its colon; the leading ? has an empty name,
    // and the second :b reuses $2.
    EXPECT_EQ(marks.names, (QStringList{QString(), QStringLiteral(":b"), QStringLiteral(":a")}));
}

namespace {
class PgEngineTest : public ::testing::Test {
protected:
    // The engine owns its connection, made on a fresh database for each test.
    PgEngine engine{std::make_unique<PgConnection>(sharedPostgresServer().createDatabase())};
};
} // namespace

TEST_F(PgEngineTest, ReadsEachServerTypeAsTheKindTheFileWouldStore) {
    // On the server, SUM over bigint is numeric; a whole numeric such as 5 is expected as Integer
    // while 1.5::numeric is Real, and a boolean reads as Integer 1.
    auto s = engine.prepare(QStringLiteral(
        "SELECT 7::smallint AS a, 70000::integer AS b, 5000000000::bigint AS c, "
        "46008.541666666672::double precision AS d, 'Zoë'::varchar(10) AS e, "
        "'\\x00ff41'::bytea AS f, NULL::text AS g, true AS h, SUM(x) AS i, 1.5::numeric AS j "
        "FROM (VALUES (2::bigint), (3::bigint)) v(x)"));
    // The aggregate gives exactly one row, so step is true once and false at the end.
    ASSERT_TRUE(s->step());
    ASSERT_EQ(s->columnCount(), 10);
    EXPECT_EQ(s->columnName(3), QStringLiteral("d"));
    const Row::Kind kinds[] = {Row::Kind::Integer, Row::Kind::Integer, Row::Kind::Integer,
                               Row::Kind::Real,    Row::Kind::Text,    Row::Kind::Blob,
                               Row::Kind::Null,    Row::Kind::Integer, Row::Kind::Integer,
                               Row::Kind::Real};
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(s->kind(c), kinds[c]) << "column " << c;
    EXPECT_EQ(s->integer(0), 7);
    EXPECT_EQ(s->integer(1), 70000);
    EXPECT_EQ(s->integer(2), 5000000000LL);
    EXPECT_EQ(s->real(3), 46008.541666666672);
    EXPECT_EQ(s->bytes(4), QByteArrayView("Zo\xc3\xab"));
    // The bytea value arrives as raw bytes, zero byte included, not in its hex text form.
    EXPECT_EQ(s->bytes(5), QByteArrayView("\x00\xff\x41", 3));
    EXPECT_EQ(s->integer(7), 1);
    EXPECT_EQ(s->integer(8), 5);
    EXPECT_EQ(s->real(9), 1.5);

    Row::Builder builder(10);
    // Copies columns 0 to 9 of the current row into the builder; the built row must keep the same
    // kinds and bytes.
    s->readCells(builder, 0, 10);
    const auto row = builder.build(1);
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(row->kind(c), kinds[c]) << "column " << c;
    EXPECT_EQ(row->bytes(5), QByteArrayView("\x00\xff\x41", 3));
    EXPECT_FALSE(s->step());
}

TEST_F(PgEngineTest, BoundValuesReachTheServerUnchangedAndChangesAreCounted) {
    engine.run(QStringLiteral("CREATE TABLE kept (t text, n bigint, d double precision)"));
    // The three names take $1 to $3 and the three ? marks $4 to $6, so bindNull(4) to bindNull(6)
    // fill the second row.
    auto insert = engine.prepare(QStringLiteral("INSERT INTO kept VALUES (:t, :n, :d), (?, ?, ?)"));
    // "$1" and "?" inside a bound value are data and are never renumbered.
    const QByteArray text = QStringLiteral("Émile's \"$1\" ?").toUtf8();
    insert->bindText(insert->parameterIndex(QStringLiteral(":t")), text);
    insert->bindInteger(insert->parameterIndex(QStringLiteral(":n")), -5000000000LL);
    insert->bindReal(insert->parameterIndex(QStringLiteral(":d")), 0.1 + 0.2);
    insert->bindNull(4);
    insert->bindNull(5);
    insert->bindNull(6);
    // An INSERT gives no rows, so step returns false, while changes counts the two rows written.
    EXPECT_FALSE(insert->step());
    EXPECT_EQ(engine.changes(), 2);

    auto read = engine.prepare(QStringLiteral("SELECT t, n, d FROM kept ORDER BY t NULLS LAST"));
    ASSERT_TRUE(read->step());
    EXPECT_EQ(read->bytes(0), QByteArrayView(text));
    EXPECT_EQ(read->integer(1), -5000000000LL);
    EXPECT_EQ(read->real(2), 0.1 + 0.2);
    ASSERT_TRUE(read->step());
    EXPECT_EQ(read->kind(0), Row::Kind::Null);
    EXPECT_EQ(engine.changes(), 2) << "a query changes nothing";

    auto remove = engine.prepare(QStringLiteral("DELETE FROM kept WHERE n = ?"));
    remove->bindInteger(1, -5000000000LL);
    remove->step();
    EXPECT_EQ(engine.changes(), 1);
    // reset lets the statement run again with a new value; matching no row sets changes to 0
    // instead of leaving the previous 1.
    remove->reset();
    remove->bindInteger(1, 1);
    remove->step();
    EXPECT_EQ(engine.changes(), 0);
}

TEST_F(PgEngineTest, TransactionsAndRefusalsCarryTheServersText) {
    EXPECT_FALSE(engine.inTransaction());
    engine.beginWrite();
    EXPECT_TRUE(engine.inTransaction());
    try {
        engine.run(QStringLiteral("SELECT * FROM \"NoSuchTable\""));
        FAIL() << "the query ran";
    } catch (const PgError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("relation \"NoSuchTable\" does not exist"));
        EXPECT_EQ(e.sqlState(), QStringLiteral("42P01"));
    }
    EXPECT_TRUE(engine.inTransaction()) << "a failed transaction waits for its rollback";
    engine.rollback();
    EXPECT_FALSE(engine.inTransaction());
    auto s = engine.prepare(QStringLiteral("SELECT ?"));
    // Marks are numbered from 1 and "SELECT ?" has only one, so index 2 is refused.
    EXPECT_THROW(s->bindInteger(2, 1), DataError);
}

// Texts that COPY's text form would read as a tab, a line end, an escape or the end of the
// data arrive as they were given; a refused row leaves nothing written and the transaction
// open for the next rows.
TEST_F(PgEngineTest, ACopyWritesEveryValueAsGivenOrNoneOfThem) {
    engine.run(QStringLiteral("CREATE TABLE kept (id integer GENERATED BY DEFAULT AS IDENTITY "
                              "PRIMARY KEY, t varchar(12), n bigint, d double precision)"));
    // Each row starts with its key, then one value per listed column, closed by endRow.
    const std::unique_ptr<EngineCopy> copy =
        engine.copyInto(QStringLiteral("kept"), QStringLiteral("id"),
                        {QStringLiteral("t"), QStringLiteral("n"), QStringLiteral("d")});
    ASSERT_TRUE(copy);
    const std::vector<QByteArray> texts = {"a\tb", "a\nb", "a\rb", "a\\b",  "\\N",
                                           "\\.",  "",     "Zoë",  "a\\tb", "end\\"};
    engine.beginWrite();
    // One key per text row plus one for the all-null row; they are read back in id order below, so
    // they must ascend.
    const std::vector<qint64> keys = copy->newKeys(int(texts.size()) + 1);
    ASSERT_EQ(keys.size(), texts.size() + 1);
    for (size_t i = 0; i < texts.size(); ++i) {
        copy->addInteger(keys[i]);
        copy->addText(texts[i]);
        copy->addInteger(-5000000000LL + qint64(i));
        copy->addReal(0.1 * double(i) + 0.2);
        copy->endRow();
    }
    copy->addInteger(keys.back());
    copy->addNull();
    copy->addNull();
    copy->addNull();
    copy->endRow();
    copy->write();
    EXPECT_EQ(engine.changes(), qint64(texts.size()) + 1);

    // One text too long for its column: none of these rows go in.
    for (const QByteArray& text : {QByteArray("fits"), QByteArray("far too long a text")}) {
        copy->addInteger(copy->newKeys(1).front());
        copy->addText(text);
        copy->addNull();
        copy->addNull();
        copy->endRow();
    }
    try {
        copy->write();
        FAIL() << "a text longer than its column went in";
    } catch (const PgError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("value too long for type character varying(12)"));
    }
    // The failed write leaves the transaction open, and commit keeps the eleven rows of the first
    // write.
    EXPECT_TRUE(engine.inTransaction());
    engine.commit();

    auto read = engine.prepare(QStringLiteral("SELECT id, t, n, d FROM kept ORDER BY id"));
    for (size_t i = 0; i < texts.size(); ++i) {
        ASSERT_TRUE(read->step());
        EXPECT_EQ(read->integer(0), keys[i]);
        EXPECT_EQ(read->bytes(1), QByteArrayView(texts[i])) << i;
        EXPECT_EQ(read->integer(2), -5000000000LL + qint64(i));
        EXPECT_EQ(read->real(3), 0.1 * double(i) + 0.2);
    }
    ASSERT_TRUE(read->step());
    EXPECT_EQ(read->kind(1), Row::Kind::Null);
    EXPECT_EQ(read->kind(2), Row::Kind::Null);
    EXPECT_FALSE(read->step()) << "nothing of the refused rows";
}
