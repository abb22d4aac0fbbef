#pragma once

#include "data/SqlEngine.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

namespace px {

class PgConnection;

// A statement's text with its `?` and `:name` marks written as the server's $1, $2, ...,
// numbered as the file numbers them: `?` takes the next number, a `:name` the number of its
// first appearance. Marks inside quoted texts, quoted names and comments stay as they are,
// and so does a cast (`::text`). The file's byte order, `COLLATE BINARY`, becomes the
// server's, `COLLATE "C"`.
struct ServerMarks {
    QString sql;
    int count = 0;
    QStringList names; // per number from 1, the ":name" it stands for (empty for `?`)
};
ServerMarks toServerMarks(const QString& sql);

// The server engine over a libpq connection, which it owns.
class PgEngine : public SqlEngine {
public:
    explicit PgEngine(std::unique_ptr<PgConnection> connection);
    ~PgEngine() override;

    std::unique_ptr<EngineStatement> prepare(const QString& sql) override;
    qint64 changes() const override { return changes_; }
    bool inTransaction() const override;
    const SqlDialect& dialect() const override;
    std::unique_ptr<EngineCopy> copyInto(const QString& table, const QString& keyColumn,
                                         const QStringList& columns) override;

    PgConnection& connection() const { return *connection_; }

    // Reads the change notices the server has sent so far, without a query and without
    // waiting, and counts those other sessions sent. Throws DataError when the connection
    // is lost.
    void readNotices();
    // How many notices other sessions sent since the connection opened.
    qint64 outsideNotices() const { return notices_; }
    // The tables those notices named since the last call.
    QSet<QString> takeChangedTables();
    // Whether the connection was lost and made again since the last call: the notices
    // of that time are gone, and every table may have changed.
    bool takeEverythingChanged();

    void setChanges(qint64 rows) { changes_ = rows; }

private:
    std::unique_ptr<PgConnection> connection_;
    qint64 changes_ = 0;
    qint64 notices_ = 0;
    QSet<QString> changedTables_;
    int sessionsSeen_ = 1;
    bool everythingChanged_ = false;
};

} // namespace px
