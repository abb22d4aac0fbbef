#include "ReadOnlyDatabase.h"
#include "data/PasswordVerifier.h"
#include "platform/QtSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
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
    EXPECT_TRUE(help.out.contains(QStringLiteral("PATH")));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pellucor.px"));
    EXPECT_EQ(runNewdb({}).exitCode, 2);
    EXPECT_EQ(runNewdb({QStringLiteral("--contacts"), QStringLiteral("many"), path}).exitCode, 2);
    EXPECT_EQ(runNewdb({QStringLiteral("--seed"), QStringLiteral("-1"), path}).exitCode, 2);
    EXPECT_EQ(runNewdb({path, path}).exitCode, 2);
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
