#include "ReadOnlyDatabase.h"
#include "data/PasswordVerifier.h"
#include "platform/QtSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using pxtest::ReadOnlyDatabase;

namespace {

struct Result {
    int exitCode = -1;
    QString out, err;
};

// Runs the real newdb with the given password variable ("unset" leaves it out).
Result runNewdb(const QStringList& arguments, const QString& password = QStringLiteral("unset")) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QString::fromLatin1(px::kDatabasePasswordVariable));
    if (password != QLatin1String("unset"))
        environment.insert(QString::fromLatin1(px::kDatabasePasswordVariable), password);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(NEWDB_EXE), arguments);
    Result r;
    if (!process.waitForStarted(10000) || !process.waitForFinished(60000))
        return r;
    if (process.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = process.exitCode();
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray verifier(const QString& path) {
    return ReadOnlyDatabase(path)
        .scalar("SELECT Value FROM PxMeta WHERE Name = 'PasswordVerifier'")
        .toString()
        .toLatin1();
}

TEST(NewdbProgram, RefusesAFileThatExists) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pellucor.px"));
    const char raw[] = "Somebody's data, not a database.\n\x01\x02\xff";
    const QByteArray precious(raw, sizeof raw - 1);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(precious);
    }
    for (const QStringList& arguments :
         {QStringList{path},
          QStringList{QStringLiteral("--contacts"), QStringLiteral("10"), path}}) {
        const Result r = runNewdb(arguments);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("already exists"))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(path)) << r.err.toStdString();
        EXPECT_EQ(readAll(path), precious);
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".new")));
    }
}

TEST(NewdbProgram, RefusesADatabaseItMadeBefore) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pellucor.px"));
    ASSERT_EQ(runNewdb({QStringLiteral("--contacts"), QStringLiteral("20"), path}).exitCode, 0);
    const QByteArray before = readAll(path);
    ASSERT_FALSE(before.isEmpty());
    const Result r = runNewdb({QStringLiteral("--contacts"), QStringLiteral("50"), path});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(readAll(path), before);
    EXPECT_EQ(ReadOnlyDatabase(path).count("SELECT COUNT(*) FROM People"), 20);
}

TEST(NewdbProgram, MakesAnEmptyDatabaseWithTheDefaultPassword) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pellucor.px"));
    const Result r = runNewdb({path}, QString()); // set but empty: the default applies
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const ReadOnlyDatabase db(path);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM People"), 0);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Companies"), 1);
    EXPECT_TRUE(
        px::checkPasswordVerifier(verifier(path), QString::fromUtf8(px::kDefaultDatabasePassword)));
    EXPECT_FALSE(r.out.contains(QString::fromUtf8(px::kDefaultDatabasePassword)));
}

TEST(NewdbProgram, FillsSampleDataWithThePasswordFromTheEnvironment) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pellucor.px"));
    const QString password = QStringLiteral("Quiet-Lantern-42");
    const Result r = runNewdb({QStringLiteral("--contacts"), QStringLiteral("150"),
                               QStringLiteral("--seed"), QStringLiteral("3"), path},
                              password);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("150 contacts"))) << r.out.toStdString();
    EXPECT_EQ(r.out.count(QLatin1Char('\n')), 1) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(password));
    EXPECT_FALSE(r.err.contains(password));
    const ReadOnlyDatabase db(path);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM People"), 150);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Accounts"), 1);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM CalendarDays"), 4);
    EXPECT_TRUE(px::checkPasswordVerifier(verifier(path), password));
    EXPECT_FALSE(
        px::checkPasswordVerifier(verifier(path), QString::fromUtf8(px::kDefaultDatabasePassword)));
}

struct SizeCase {
    const char* name;
    QStringList arguments; // before the path
    qint64 contacts, followUps, days, events;
    const char* summary; // a part of what newdb says
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class NewdbSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(NewdbSizes, SizesTheCalendarAndTheFollowUps) {
    const SizeCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pellucor.px"));
    const Result r = runNewdb(c.arguments + QStringList{path});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QString::fromLatin1(c.summary))) << r.out.toStdString();
    const ReadOnlyDatabase db(path);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM People"), c.contacts);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM PeopleFollowUp"), c.followUps);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM CalendarDays"), c.days);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM CalendarEvents"), c.events);
    if (c.contacts > 0 && c.followUps > 0) {
        // Every contact has the same number of them.
        const qint64 each = c.followUps / c.contacts;
        EXPECT_EQ(db.count("SELECT COUNT(*) FROM People WHERE (SELECT COUNT(*) FROM "
                           "PeopleFollowUp WHERE PeopleFollowUp.PersonID = People.PersonID) = ?",
                           {each}),
                  c.contacts);
    }
    // Days of the calendar, each with its events.
    if (c.days > 0) {
        EXPECT_EQ(db.count("SELECT COUNT(*) FROM CalendarDays WHERE (SELECT COUNT(*) FROM "
                           "CalendarEvents WHERE CalendarEvents.DayID = CalendarDays.DayID) = ?",
                           {c.events / c.days}),
                  c.days);
    }
}

const QString kContacts = QStringLiteral("--contacts");
const QString kDays = QStringLiteral("--days");
const QString kEvents = QStringLiteral("--events-per-day");
const QString kFollowUps = QStringLiteral("--follow-ups-per-contact");

INSTANTIATE_TEST_SUITE_P(
    Options, NewdbSizes,
    ::testing::Values(SizeCase{"Defaults", {kContacts, "100"}, 100, 100, 3, 9, "100 follow-ups"},
                      SizeCase{"EveryOption",
                               {kContacts, "30", kDays, "20", kEvents, "2", kFollowUps, "4"},
                               30,
                               120,
                               20,
                               40,
                               "120 follow-ups, 72 answers, 20 calendar days and 40 events"},
                      SizeCase{"NoFollowUpsNorEvents",
                               {kContacts, "10", kEvents, "0", kFollowUps, "0"},
                               10,
                               0,
                               1,
                               0,
                               "0 follow-ups"},
                      SizeCase{"ACalendarWithoutContacts",
                               {kDays, "15", kEvents, "3"},
                               0,
                               0,
                               15,
                               45,
                               "15 calendar days and 45 events"}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

struct OpportunityCase {
    const char* name;
    QStringList arguments; // before the path
    qint64 companies, projects, subprojects, history, roles;
    const char* summary; // a part of what newdb says
};

void PrintTo(const OpportunityCase& c, std::ostream* os) {
    *os << c.name;
}

class NewdbOpportunities : public ::testing::TestWithParam<OpportunityCase> {};

TEST_P(NewdbOpportunities, SizesTheCompaniesProjectsSubprojectsHistoryAndRoles) {
    const OpportunityCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pellucor.px"));
    const Result r = runNewdb(c.arguments + QStringList{path});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QString::fromLatin1(c.summary))) << r.out.toStdString();
    const ReadOnlyDatabase db(path);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Companies"), std::max<qint64>(1, c.companies));
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Projects"), c.projects);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM SubProjects"), c.subprojects);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM SubProjectHistory"), c.history);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Business"), c.roles);
}

const QString kCompanies = QStringLiteral("--companies");

INSTANTIATE_TEST_SUITE_P(
    Options, NewdbOpportunities,
    ::testing::Values(
        OpportunityCase{"Defaults",
                        {kContacts, "100"},
                        1,
                        3,
                        9,
                        27,
                        27,
                        "1 companies with 3 projects, 9 subprojects, 27 history steps and 27 "
                        "roles"},
        OpportunityCase{"EveryOption",
                        {kContacts, "10", kCompanies, "3", "--projects-per-company", "2",
                         "--subprojects-per-project", "4", "--history-per-subproject", "5",
                         "--roles-per-subproject", "2"},
                        3,
                        6,
                        24,
                        120,
                        48,
                        "3 companies with 6 projects, 24 subprojects, 120 history steps and 48 "
                        "roles"},
        OpportunityCase{
            "CompaniesWithoutContacts", {kCompanies, "2"}, 2, 6, 18, 54, 0, "0 contacts"},
        OpportunityCase{
            "NoCompanies", {kContacts, "5", kCompanies, "0"}, 0, 0, 0, 0, 0, "0 companies"}),
    [](const ::testing::TestParamInfo<OpportunityCase>& info) {
        return std::string(info.param.name);
    });

TEST(NewdbProgram, OpportunityOptionsNeedWholeNumbers) {
    const Result help = runNewdb({QStringLiteral("--help")});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pellucor.px"));
    for (const char* option : {"--companies", "--projects-per-company", "--subprojects-per-project",
                               "--history-per-subproject", "--roles-per-subproject"}) {
        const QString name = QString::fromLatin1(option);
        EXPECT_TRUE(help.out.contains(name)) << option;
        const Result r =
            runNewdb({name, QStringLiteral("-2"), kContacts, QStringLiteral("5"), path});
        EXPECT_EQ(r.exitCode, 2) << option;
        EXPECT_EQ(r.err.toStdString(),
                  QStringLiteral("newdb: %1 needs a whole number of 0 or more.\n")
                      .arg(name)
                      .toStdString());
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(NewdbProgram, SaysWhenTheFolderDoesNotExist) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("not here"));
    const QString path = folder + QStringLiteral("/Pellucor.px");
    const Result r = runNewdb({path});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.toStdString(),
              QStringLiteral("newdb: Could not create '%1': the folder '%2' does not exist.\n")
                  .arg(path, folder)
                  .toStdString());
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(NewdbProgram, HelpAndWrongArguments) {
    const Result help = runNewdb({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--contacts"))) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("--seed")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("--days")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("--events-per-day")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("--follow-ups-per-contact")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("PATH")));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pellucor.px"));
    EXPECT_EQ(runNewdb({}).exitCode, 2);
    EXPECT_EQ(runNewdb({QStringLiteral("--contacts"), QStringLiteral("many"), path}).exitCode, 2);
    EXPECT_EQ(runNewdb({QStringLiteral("--seed"), QStringLiteral("-1"), path}).exitCode, 2);
    EXPECT_EQ(runNewdb({path, path}).exitCode, 2);
    for (const QStringList& wrong :
         {QStringList{QStringLiteral("--days"), QStringLiteral("-1")},
          QStringList{QStringLiteral("--events-per-day"), QStringLiteral("three")},
          QStringList{QStringLiteral("--follow-ups-per-contact"), QStringLiteral("1.5")}}) {
        const Result r =
            runNewdb(wrong + QStringList{QStringLiteral("--contacts"), QStringLiteral("5"), path});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.toStdString(),
                  QStringLiteral("newdb: %1 needs a whole number of 0 or more.\n")
                      .arg(wrong.first())
                      .toStdString());
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
