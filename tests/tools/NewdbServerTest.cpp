#include "TestPostgresServer.h"
#include "data/Schema.h"
#include "data/Statement.h"
#include "data/postgres/PgConnection.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace px;

namespace {

struct Result {
    int exitCode = -1;
    QString out, err;
};

Result runNewdb(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(NEWDB_EXE), arguments);
    Result r;
    if (!process.waitForStarted(10000) || !process.waitForFinished(60000) ||
        process.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = process.exitCode();
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

// The column as information_schema describes it: the type, then the size, the
// collation and whether the server numbers it.
QString expectedColumn(const FieldDef& f) {
    switch (f.type) {
    case FieldType::AutoIncrement:
        return QStringLiteral("integer,,,YES");
    case FieldType::Integer:
        return QStringLiteral("bigint,,,NO");
    case FieldType::Boolean:
        return QStringLiteral("smallint,,,NO");
    case FieldType::DateTime:
        return QStringLiteral("double precision,,,NO");
    case FieldType::Text:
        break;
    }
    return f.size > 0 ? QStringLiteral("character varying,%1,pxtext,NO").arg(f.size)
                      : QStringLiteral("text,,pxtext,NO");
}

// What the database holds besides its rows: its tables, columns, indexes, collations,
// functions and triggers.
QString layout(PgConnection& db) {
    const PgResult r = db.exec(QStringLiteral(
        "SELECT coalesce((SELECT string_agg(relname || ':' || relkind::text, ',' ORDER BY relname) "
        "FROM "
        "pg_class WHERE relnamespace = 'public'::regnamespace), '') || '|' || "
        "(SELECT count(*) FROM information_schema.columns WHERE table_schema = 'public') || '|' "
        "|| (SELECT count(*) FROM pg_collation WHERE collnamespace = 'public'::regnamespace) || "
        "'|' || (SELECT count(*) FROM pg_proc WHERE pronamespace = 'public'::regnamespace) || '|' "
        "|| (SELECT count(*) FROM pg_trigger WHERE NOT tgisinternal)"));
    return r.text(0, 0);
}

QString companies(PgConnection& db) {
    return db
        .exec(QStringLiteral(
            "SELECT string_agg(\"Name\", ',' ORDER BY \"CompanyID\") FROM \"Companies\""))
        .text(0, 0);
}

} // namespace

TEST(NewdbServer, MakesEveryTableAndFieldOfTheSchema) {
    const QString database = sharedPostgresServer().createDatabase();
    const Result r = runNewdb({QStringLiteral("--server"), database});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Created the tables in %1.\n").arg(database));
    EXPECT_EQ(r.err, QString());

    PgConnection db(database);
    QSet<QString> expectedTables = {QStringLiteral("PxMeta")};
    for (const TableDef& t : schemaTables()) {
        expectedTables << t.name;
        const PgResult columns =
            db.exec(QStringLiteral("SELECT column_name, concat_ws(',', data_type, "
                                   "coalesce(character_maximum_length::text, ''), "
                                   "coalesce(collation_name, ''), is_identity) FROM "
                                   "information_schema.columns WHERE table_schema = 'public' AND "
                                   "table_name = $1 ORDER BY ordinal_position"),
                    {t.name});
        // The fields, then the row's id: the counter's value where the table has one,
        // else a number of its own.
        ASSERT_EQ(columns.rows(), int(t.fields.size()) + 1) << qPrintable(t.name);
        const bool counted = std::any_of(t.fields.begin(), t.fields.end(), [](const FieldDef& f) {
            return f.type == FieldType::AutoIncrement;
        });
        EXPECT_EQ(columns.text(columns.rows() - 1, 0), QStringLiteral("rowid"));
        EXPECT_EQ(columns.text(columns.rows() - 1, 1),
                  counted ? QStringLiteral("bigint,,,NO") : QStringLiteral("bigint,,,YES"))
            << qPrintable(t.name);
        for (int c = 0; c < columns.rows() - 1; ++c) {
            const FieldDef& f = t.fields[size_t(c)];
            EXPECT_EQ(columns.text(c, 0), f.name) << qPrintable(t.name);
            EXPECT_EQ(columns.text(c, 1), expectedColumn(f))
                << qPrintable(t.name) << "." << qPrintable(f.name);
        }
    }
    const PgResult tables = db.exec(QStringLiteral(
        "SELECT table_name FROM information_schema.tables WHERE table_schema = 'public'"));
    QSet<QString> made;
    for (int r = 0; r < tables.rows(); ++r)
        made << tables.text(r, 0);
    EXPECT_EQ(made, expectedTables);

    // Every index of the file, under its name, on its fields.
    for (const IndexDef& index : schemaIndexes()) {
        const PgResult found = db.exec(
            QStringLiteral("SELECT i.indisunique, (SELECT string_agg(a.attname, ',' ORDER BY k.n) "
                           "FROM unnest(i.indkey) WITH ORDINALITY k(attnum, n) JOIN pg_attribute "
                           "a ON a.attrelid = i.indrelid AND a.attnum = k.attnum), "
                           "i.indrelid::regclass::text FROM pg_index i WHERE i.indexrelid = "
                           "to_regclass(quote_ident($1))"),
            {index.name});
        ASSERT_EQ(found.rows(), 1) << qPrintable(index.name);
        EXPECT_EQ(found.text(0, 0), index.unique ? QStringLiteral("t") : QStringLiteral("f"));
        EXPECT_EQ(found.text(0, 1), index.fields.join(QLatin1Char(',')));
        EXPECT_EQ(found.text(0, 2), QLatin1Char('"') + index.table + QLatin1Char('"'));
    }
}

namespace {

// Every row of every table, a line each in key order, each value as the programs read it.
QStringList rowsOnServer(PgConnection& db) {
    QStringList lines;
    for (const TableDef& t : schemaTables()) {
        const PgResult rows =
            db.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                        .arg(quoteIdentifiers(t.fieldNames()), quoteIdentifier(t.name)));
        for (int r = 0; r < rows.rows(); ++r) {
            QStringList cells{t.name};
            for (int c = 0; c < rows.columns(); ++c)
                cells << (rows.isNull(r, c) ? QStringLiteral("<null>")
                          : t.fields[size_t(c)].type == FieldType::DateTime
                              ? QString::number(rows.text(r, c).toDouble(), 'g', 17)
                              : rows.text(r, c));
            lines << cells.join(QLatin1Char('|'));
        }
    }
    return lines;
}

QStringList rowsInFile(const QString& path) {
    sqlite3* file = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &file, SQLITE_OPEN_READONLY, nullptr);
    QStringList lines;
    for (const TableDef& t : schemaTables()) {
        Statement rows(file, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                 .arg(quoteIdentifiers(t.fieldNames()), quoteIdentifier(t.name)));
        while (rows.step()) {
            QStringList cells{t.name};
            for (int c = 0; c < int(t.fields.size()); ++c)
                cells << (rows.kind(c) == Row::Kind::Null   ? QStringLiteral("<null>")
                          : rows.kind(c) == Row::Kind::Real ? QString::number(rows.real(c), 'g', 17)
                                                            : rows.text(c));
            lines << cells.join(QLatin1Char('|'));
        }
    }
    sqlite3_close(file);
    return lines;
}

} // namespace

// The made-up data on a server is the file's, row for row, and the counters go on after it.
TEST(NewdbServer, FillsTheServerWithTheSampleDataAFileGets) {
    const QString database = sharedPostgresServer().createDatabase();
    const QStringList sample = {QStringLiteral("--contacts"), QStringLiteral("40"),
                                QStringLiteral("--days"),     QStringLiteral("4"),
                                QStringLiteral("--seed"),     QStringLiteral("7")};
    const Result r = runNewdb(QStringList{QStringLiteral("--server"), database} + sample);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(
        QStringLiteral("Created the tables in %1 with 40 contacts, ").arg(database)))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral(" s.\n")));
    EXPECT_EQ(r.err, QString());

    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Pellucor.px"));
    ASSERT_EQ(runNewdb(sample + QStringList{path}).exitCode, 0);
    PgConnection db(database);
    const QStringList inFile = rowsInFile(path);
    EXPECT_GT(inFile.size(), 40);
    EXPECT_EQ(rowsOnServer(db), inFile);

    const PgResult added = db.exec(
        QStringLiteral("INSERT INTO \"People\" (\"Name\") VALUES ('New') RETURNING \"PersonID\""));
    EXPECT_EQ(added.text(0, 0), QStringLiteral("41"));
}

TEST(NewdbServer, RefusesADatabaseWithTablesAndChangesNothing) {
    const QString database = sharedPostgresServer().createDatabase();
    ASSERT_EQ(runNewdb({QStringLiteral("--server"), database}).exitCode, 0);
    PgConnection db(database);
    db.exec(QStringLiteral("INSERT INTO \"Companies\" (\"Name\") VALUES ('Kept')"));
    const QString before = layout(db);
    ASSERT_EQ(companies(db), QStringLiteral("My company,Kept"));

    const Result r = runNewdb({QStringLiteral("--server"), database});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QStringLiteral("newdb: The database already holds tables (public.Accounts, "
                                    "public.Business, public.CalendarDays and 14 more); the "
                                    "tables are made only in an empty database, and this one is "
                                    "left as it is.\n"));
    EXPECT_EQ(r.out, QString());
    EXPECT_EQ(layout(db), before);
    EXPECT_EQ(companies(db), QStringLiteral("My company,Kept"));
}

TEST(NewdbServer, ShowsTheServersTextWhenItCannotConnect) {
    const QString folder = sharedPostgresServer().folder();
    const Result r = runNewdb({QStringLiteral("--server"),
                               QStringLiteral("host=%1 dbname=nosuch user=postgres").arg(folder)});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QStringLiteral("newdb: connection to server on socket \"%1/.s.PGSQL.5432\" "
                                    "failed: FATAL:  database \"nosuch\" does not exist\n")
                         .arg(folder));
    EXPECT_EQ(r.out, QString());
}

TEST(NewdbServer, RefusesWhatItCannotDoOnAServerAndTouchesNothing) {
    const QString database = sharedPostgresServer().createDatabase();
    struct Case {
        QStringList arguments;
        QString message;
    };
    const QString server = QStringLiteral("--server");
    const Case cases[] = {
        {{server, database, QStringLiteral("--contacts"), QStringLiteral("-3")},
         QStringLiteral("newdb: --contacts needs a whole number of 0 or more.\n")},
        {{QStringLiteral("--days"), QStringLiteral("five"), server, database},
         QStringLiteral("newdb: --days needs a whole number of 0 or more.\n")},
        {{server, database, QStringLiteral("/tmp/Pellucor.px")},
         QStringLiteral("newdb: give either --server CONNINFO or PATH, not both.\n")},
        {{server, database + QStringLiteral(" password=Secret-Rose-7")},
         QStringLiteral("newdb: the connection string holds a password, and a command line is "
                        "seen by every user of the computer: give it in ~/.pgpass or PGPASSWORD "
                        "instead.\n")},
        {{server, QStringLiteral("postgresql://postgres:Secret-Rose-7@localhost/t1")},
         QStringLiteral("newdb: the connection string holds a password, and a command line is "
                        "seen by every user of the computer: give it in ~/.pgpass or PGPASSWORD "
                        "instead.\n")},
    };
    PgConnection db(database);
    for (const Case& c : cases) {
        const Result r = runNewdb(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << qPrintable(c.arguments.join(QLatin1Char(' ')));
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, QString());
        EXPECT_EQ(layout(db), QStringLiteral("|0|0|0|0"))
            << qPrintable(c.arguments.join(QLatin1Char(' ')));
    }
}
