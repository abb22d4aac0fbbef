// Five programs saving at once on one server, which is restarted while they do: every
// save acknowledged is in the database, every refusal was reported, nothing is lost.
#include "TestPostgresServer.h"
#include "data/DataError.h"
#include "data/postgres/PgConnection.h"
#include "data/postgres/ServerSchema.h"

#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

using namespace px;

namespace {

constexpr int kWriters = 5;
constexpr int kSavesEach = 500;
constexpr int kContacts = 1000;
constexpr int kSecondsAtMost = 60;

// A change of one contact's Info from one value to another: the values written are
// unique, so the changes of a contact that were made form one chain from its first value
// to the value it holds.
struct Change {
    QString before, after;
    bool acknowledged = false;
};

struct Tally {
    int tries = 0, acknowledged = 0, refused = 0, failed = 0, unread = 0, done = 0;
    std::map<qint64, std::vector<Change>> changes; // by PersonID
    QStringList refusalTexts;
};

void readLine(const QString& line, Tally& tally) {
    const QStringList words = line.split(QLatin1Char(' '));
    const QString kind = words.value(0);
    if (kind == QLatin1String("ack") && words.size() == 4) {
        ++tally.acknowledged;
        tally.changes[words[1].toLongLong()].push_back({words[2], words[3], true});
    } else if (kind == QLatin1String("failed") && words.size() >= 4) {
        ++tally.failed;
        tally.changes[words[1].toLongLong()].push_back({words[2], words[3], false});
    } else if (kind == QLatin1String("refused") && words.size() >= 3) {
        ++tally.refused;
        tally.refusalTexts << QStringList(words.mid(2)).join(QLatin1Char(' '));
    } else if (kind == QLatin1String("unread")) {
        ++tally.unread;
    } else if (kind == QLatin1String("done") && words.size() == 2) {
        ++tally.done;
        tally.tries += words[1].toInt();
    } else {
        ADD_FAILURE() << "unexpected line: " << qPrintable(line);
    }
}

} // namespace

TEST(ServerLoad, EveryAcknowledgedSaveIsKeptThroughARestart) {
    TestPostgresServer& server = sharedPostgresServer();
    const QString database = server.createDatabase();
    {
        PgConnection db(database);
        createServerDatabase(db);
        db.exec(QStringLiteral("INSERT INTO \"People\" (\"CompanyID\", \"Name\", \"Info\") "
                               "SELECT 1, 'Contact ' || g, 'first' || g FROM "
                               "generate_series(1, $1::int) g"),
                {kContacts});
    }

    std::vector<std::unique_ptr<QProcess>> writers;
    std::vector<QByteArray> pending(kWriters);
    Tally tally;
    for (int w = 0; w < kWriters; ++w) {
        auto writer = std::make_unique<QProcess>();
        writer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer->start(QStringLiteral(PX_SERVER_WRITER_EXE),
                      {database, QString::number(w + 1), QString::number(kSavesEach),
                       QString::number(kSecondsAtMost)});
        ASSERT_TRUE(writer->waitForStarted()) << qPrintable(writer->errorString());
        writers.push_back(std::move(writer));
    }
    auto readOutput = [&] {
        for (int w = 0; w < kWriters; ++w) {
            pending[size_t(w)] += writers[size_t(w)]->readAllStandardOutput();
            qsizetype end;
            while ((end = pending[size_t(w)].indexOf('\n')) >= 0) {
                readLine(QString::fromUtf8(pending[size_t(w)].left(end)), tally);
                pending[size_t(w)].remove(0, end + 1);
            }
        }
    };
    // The server goes away once the writers are well under way, and comes back.
    bool restarted = false;
    QElapsedTimer clock;
    clock.start();
    auto running = [&] {
        for (const auto& writer : writers)
            if (writer->state() != QProcess::NotRunning)
                return true;
        return false;
    };
    while (running() && clock.elapsed() < (kSecondsAtMost + 15) * 1000) {
        // Each waits a little for its writer's lines, and notices its end.
        for (const auto& writer : writers)
            writer->waitForReadyRead(10);
        readOutput();
        if (!restarted && tally.acknowledged >= kWriters * kSavesEach / 5) {
            server.restart();
            restarted = true;
        }
    }
    for (const auto& writer : writers) {
        writer->waitForFinished(5000);
        EXPECT_EQ(writer->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer->exitCode(), 0);
    }
    readOutput();
    std::printf("[ figures  ] %d writers, %d tries in %.1f s: %d acknowledged, %d refused, %d "
                "failed at the restart, %d reads failed\n",
                kWriters, tally.tries, clock.elapsed() / 1000.0, tally.acknowledged, tally.refused,
                tally.failed, tally.unread);
    ASSERT_TRUE(restarted) << "the writers ended before the restart";
    EXPECT_EQ(tally.done, kWriters);

    // Every try was reported one way or another.
    EXPECT_EQ(tally.acknowledged + tally.refused + tally.failed + tally.unread, tally.tries);
    // A refusal tells the user what happened, in the program's own words.
    for (const QString& text : tally.refusalTexts)
        EXPECT_EQ(text, RowChangedError().message());
    // Most saves went through, the restart notwithstanding.
    EXPECT_GT(tally.acknowledged, kWriters * kSavesEach / 2);

    PgConnection db(database);
    const PgResult rows =
        db.exec(QStringLiteral("SELECT \"PersonID\", \"Info\" FROM \"People\" ORDER BY 1"));
    ASSERT_EQ(rows.rows(), kContacts); // no contact lost
    for (int r = 0; r < rows.rows(); ++r) {
        const qint64 id = rows.text(r, 0).toLongLong();
        const QString first = QStringLiteral("first%1").arg(id);
        // Back from the value held to the first one, through the changes made: every
        // acknowledged change must be on that way, or it was overwritten unseen.
        std::map<QString, const Change*> byResult;
        for (const Change& change : tally.changes[id])
            byResult[change.after] = &change;
        std::set<QString> kept;
        QString value = rows.text(r, 1);
        while (value != first) {
            const auto made = byResult.find(value);
            ASSERT_NE(made, byResult.end())
                << "contact " << id << " holds '" << qPrintable(value) << "', which no save wrote";
            ASSERT_TRUE(kept.insert(value).second) << "a loop at contact " << id;
            value = made->second->before;
        }
        for (const Change& change : tally.changes[id]) {
            if (change.acknowledged) {
                EXPECT_TRUE(kept.count(change.after))
                    << "the acknowledged save of '" << qPrintable(change.after) << "' to contact "
                    << id << " is lost";
            }
        }
    }
}
