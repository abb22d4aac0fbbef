// One of the processes of the server load test: opens the server database named on the
// command line and saves random changes to the contacts' Info, as a user's saves do
// (edit, set, post), until it has tried SAVES of them or SECONDS have passed. Each try is
// one line on standard output:
//   ack ID OLD NEW        the save was acknowledged
//   refused ID MESSAGE    the save was refused, with the message the user would see
//   failed ID OLD NEW MESSAGE   the save failed otherwise (the server went away): it may
//                               or may not have been made
//   unread MESSAGE        the contacts could not be read again before the try
// and a last line "done TRIES". Exit code 1 with the error's text when the database
// cannot be opened at all.
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/DataSet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <random>

namespace {

void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

QString oneLine(QString text) {
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: px_server_writer CONNINFO PROCESS SAVES SECONDS\n");
        return 2;
    }
    const QString server = QString::fromLocal8Bit(argv[1]);
    const int process = std::atoi(argv[2]);
    const int saves = std::atoi(argv[3]);
    const qint64 limitMs = qint64(std::atoi(argv[4])) * 1000;
    px::Connection connection;
    px::DataSet people("PeopleCompanyDet", connection, "People");
    try {
        connection.setServer(server);
        connection.open();
        people.open();
    } catch (const px::DataError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    const QString info = QStringLiteral("Info");
    std::mt19937 random(unsigned(process) * 7919u + 17u);
    QElapsedTimer clock;
    clock.start();
    int tries = 0;
    for (; tries < saves && clock.elapsed() < limitMs; ++tries) {
        try {
            people.refresh();
        } catch (const px::DataError& e) {
            say(QStringLiteral("unread %1").arg(oneLine(e.message())));
            // As a user would, tries again a moment later rather than at once.
            QThread::msleep(20);
            continue;
        }
        if (people.recordCount() == 0) {
            say(QStringLiteral("unread no contacts"));
            continue;
        }
        people.moveTo(int(random() % unsigned(people.recordCount())));
        const qint64 id = people.integer(QStringLiteral("PersonID"));
        const QString before = people.text(info);
        const QString after = QStringLiteral("p%1n%2").arg(process).arg(tries);
        try {
            people.edit();
            people.setValue(info, after);
            people.post();
            say(QStringLiteral("ack %1 %2 %3").arg(id).arg(before, after));
        } catch (const px::RowChangedError& e) {
            say(QStringLiteral("refused %1 %2").arg(id).arg(oneLine(e.message())));
            people.cancel();
        } catch (const px::DataError& e) {
            say(QStringLiteral("failed %1 %2 %3 %4")
                    .arg(id)
                    .arg(before, after, oneLine(e.message())));
            people.cancel();
        }
    }
    say(QStringLiteral("done %1").arg(tries));
    return 0;
}
