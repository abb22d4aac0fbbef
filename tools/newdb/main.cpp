// newdb [--contacts N] [--days N] [--events-per-day N] [--follow-ups-per-contact N]
//       [--companies N] [--projects-per-company N] [--subprojects-per-project N]
//       [--history-per-subproject N] [--roles-per-subproject N] [--seed S] PATH
// newdb --server CONNINFO [the same sample options]
//
// Makes a new Pellucor.px at PATH and, with --contacts, --days or --companies, fills it
// with made-up sales data: the other options size the calendar, the follow-ups and the
// opportunities (projects, subprojects, their history and roles) of that data.
// It never overwrites: a file that exists is left as it is and newdb ends with code 1.
//
// With --server it makes the tables (and the same made-up data) in an empty PostgreSQL
// database instead, named by a libpq connection string or URI; a database that holds
// tables is left as it is (code 1).
// The password comes from libpq's own sources (~/.pgpass, PGPASSWORD), never from the
// command line.

#include "SampleData.h"
#include "data/DataError.h"
#include "data/DatabaseFile.h"
#include "data/postgres/FileToServer.h"
#include "data/postgres/PgConnection.h"
#include "data/postgres/PgEngine.h"
#include "data/postgres/ServerSchema.h"
#include "platform/QtSettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <limits>
#include <memory>

namespace {

constexpr int kUsageError = 2;
constexpr int kFailure = 1;

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

// The password of the new file: the environment's when given, else the default one.
// It is never printed.
QString databasePassword() {
    const QString fromEnvironment = qEnvironmentVariable(px::kDatabasePasswordVariable);
    return fromEnvironment.isEmpty() ? QString::fromUtf8(px::kDefaultDatabasePassword)
                                     : fromEnvironment;
}

// " with 12 contacts, ..." for what fillSampleData() wrote.
QString sampleSummary(const px::SampleCounts& counts) {
    QString text;
    QTextStream(&text) << " with " << counts.contacts << " contacts, " << counts.accounts
                       << " accounts, " << counts.relatedFiles << " related files, "
                       << counts.followUps << " follow-ups, " << counts.answers << " answers, "
                       << counts.days << " calendar days and " << counts.events << " events; "
                       << counts.companies << " companies with " << counts.projects << " projects, "
                       << counts.subprojects << " subprojects, " << counts.history
                       << " history steps and " << counts.roles << " roles";
    return text;
}

// Makes the tables on the server, and the made-up data of `sample` when given: it is made
// in a file of its own first, by the same steps as for a file, and copied over in the
// tables' own transaction. The server's own text when it refuses.
int makeServerDatabase(const QString& connectionString, const px::SampleSize* sample) {
    if (px::connectionStringHasPassword(connectionString)) {
        err() << "newdb: the connection string holds a password, and a command line is seen "
                 "by every user of the computer: give it in ~/.pgpass or PGPASSWORD instead.\n";
        return kUsageError;
    }
    QElapsedTimer timer;
    timer.start();
    QString summary;
    try {
        px::PgEngine engine(std::make_unique<px::PgConnection>(connectionString));
        if (!sample) {
            px::createServerDatabase(engine.connection());
        } else {
            const QTemporaryDir scratch;
            if (!scratch.isValid())
                throw px::DataError(QStringLiteral("no temporary folder for the sample data: ") +
                                    scratch.errorString());
            const QString file = scratch.filePath(QStringLiteral("Pellucor.px"));
            px::createDatabase(file, databasePassword());
            const px::SampleCounts counts = px::fillSampleData(file, *sample);
            px::createServerDatabase(engine.connection(),
                                     [&] { px::copyFileToServer(file, engine); });
            summary = sampleSummary(counts) +
                      QStringLiteral(" in %1 s").arg(timer.elapsed() / 1000.0, 0, 'f', 1);
        }
    } catch (const px::DataError& e) {
        err() << "newdb: " << e.message() << '\n';
        return kFailure;
    }
    out() << "Created the tables in " << connectionString << summary << ".\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("newdb"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral(
            "Makes a new Pellucor database at PATH; it never overwrites a file.\n"
            "The password is taken from %1 when set, else the default one.\n"
            "With --server CONNINFO it makes the tables (and the sample data asked for) in an "
            "empty PostgreSQL\ndatabase instead; its password comes from ~/.pgpass or "
            "PGPASSWORD.")
            .arg(QString::fromLatin1(px::kDatabasePasswordVariable)));
    parser.addHelpOption();
    const QCommandLineOption contactsOption(
        QStringLiteral("contacts"), QStringLiteral("Fill the new file with N made-up contacts."),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("Seed of the made-up data (default 1)."),
                                        QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption daysOption(
        QStringLiteral("days"),
        QStringLiteral("Calendar days from 1 January 2026 (default: one per 50 contacts, at most "
                       "365)."),
        QStringLiteral("N"));
    const QCommandLineOption eventsOption(
        QStringLiteral("events-per-day"),
        QStringLiteral("Events on each calendar day (default 3)."), QStringLiteral("N"),
        QStringLiteral("3"));
    const QCommandLineOption followUpsOption(
        QStringLiteral("follow-ups-per-contact"),
        QStringLiteral("Follow-up activities of each contact (default 1)."), QStringLiteral("N"),
        QStringLiteral("1"));
    const QCommandLineOption companiesOption(
        QStringLiteral("companies"),
        QStringLiteral("Companies with projects, the file's first one among them (default: one "
                       "per 1000 contacts, at least one)."),
        QStringLiteral("N"));
    const QCommandLineOption projectsOption(
        QStringLiteral("projects-per-company"),
        QStringLiteral("Projects of each of those companies (default 3)."), QStringLiteral("N"),
        QStringLiteral("3"));
    const QCommandLineOption subprojectsOption(
        QStringLiteral("subprojects-per-project"),
        QStringLiteral("Subprojects of each project (default 3)."), QStringLiteral("N"),
        QStringLiteral("3"));
    const QCommandLineOption historyOption(
        QStringLiteral("history-per-subproject"),
        QStringLiteral("Status steps of each subproject (default 3)."), QStringLiteral("N"),
        QStringLiteral("3"));
    const QCommandLineOption rolesOption(
        QStringLiteral("roles-per-subproject"),
        QStringLiteral("Contacts with a role in each subproject (default 3)."), QStringLiteral("N"),
        QStringLiteral("3"));
    parser.addOption(contactsOption);
    parser.addOption(daysOption);
    parser.addOption(eventsOption);
    parser.addOption(followUpsOption);
    parser.addOption(companiesOption);
    parser.addOption(projectsOption);
    parser.addOption(subprojectsOption);
    parser.addOption(historyOption);
    parser.addOption(rolesOption);
    parser.addOption(seedOption);
    const QCommandLineOption serverOption(
        QStringLiteral("server"),
        QStringLiteral("Make the tables in an empty PostgreSQL database, named by a libpq "
                       "connection string or URI, instead of a file."),
        QStringLiteral("CONNINFO"));
    parser.addOption(serverOption);
    parser.addPositionalArgument(QStringLiteral("PATH"),
                                 QStringLiteral("The database file to make."));

    if (!parser.parse(QCoreApplication::arguments())) {
        err() << parser.errorText() << '\n' << parser.helpText();
        return kUsageError;
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        parser.showHelp(0);

    const QStringList positional = parser.positionalArguments();
    const bool onServer = parser.isSet(serverOption);
    if (onServer && !positional.isEmpty()) {
        err() << "newdb: give either --server CONNINFO or PATH, not both.\n";
        return kUsageError;
    }
    if (!onServer && positional.size() != 1) {
        err() << "newdb: give exactly one PATH.\n" << parser.helpText();
        return kUsageError;
    }
    // A whole number of 0 or more, or -1 after saying what is wrong.
    const auto count = [&parser](const QCommandLineOption& option) {
        bool ok = false;
        const int n = parser.value(option).toInt(&ok);
        if (ok && n >= 0)
            return n;
        err() << "newdb: --" << option.names().constFirst()
              << " needs a whole number of 0 or more.\n";
        return -1;
    };
    const int contacts = count(contactsOption);
    if (contacts < 0)
        return kUsageError;
    px::SampleSize size;
    size.contacts = contacts;
    if (parser.isSet(daysOption) && (size.days = count(daysOption)) < 0)
        return kUsageError;
    if ((size.eventsPerDay = count(eventsOption)) < 0)
        return kUsageError;
    if ((size.followUpsPerContact = count(followUpsOption)) < 0)
        return kUsageError;
    if (parser.isSet(companiesOption) && (size.companies = count(companiesOption)) < 0)
        return kUsageError;
    if ((size.projectsPerCompany = count(projectsOption)) < 0 ||
        (size.subprojectsPerProject = count(subprojectsOption)) < 0 ||
        (size.historyPerSubproject = count(historyOption)) < 0 ||
        (size.rolesPerSubproject = count(rolesOption)) < 0)
        return kUsageError;
    bool ok = false;
    const qulonglong seed = parser.value(seedOption).toULongLong(&ok);
    if (!ok || seed > std::numeric_limits<quint32>::max()) {
        err() << "newdb: --seed needs a whole number from 0 to "
              << std::numeric_limits<quint32>::max() << ".\n";
        return kUsageError;
    }
    size.seed = quint32(seed);
    // A calendar or companies asked for are made even without contacts.
    const bool wantsSample = contacts > 0 || size.days > 0 || size.companies > 0;
    if (onServer)
        return makeServerDatabase(parser.value(serverOption), wantsSample ? &size : nullptr);

    const QString path = positional.first();
    try {
        px::createDatabase(path, databasePassword());
    } catch (const px::DataError& e) {
        err() << "newdb: " << e.message() << '\n';
        return kFailure;
    }
    if (!wantsSample) {
        out() << "Created " << path << ".\n";
        return 0;
    }

    QElapsedTimer timer;
    timer.start();
    px::SampleCounts counts;
    try {
        counts = px::fillSampleData(path, size);
    } catch (const px::DataError& e) {
        err() << "newdb: the sample data was not written: " << e.message() << '\n'
              << "newdb: the empty database remains at " << path << ".\n";
        return kFailure;
    }
    out() << "Created " << path << sampleSummary(counts) << " in "
          << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s.\n";
    return 0;
}
