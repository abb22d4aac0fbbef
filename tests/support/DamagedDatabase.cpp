#include "DamagedDatabase.h"

#include "data/DatabaseFile.h"

#include <QFile>
#include <sqlite3.h>

namespace px {

namespace {

constexpr int kPageSize = 4096;

// Runs SQL on the file and returns the first column of its last row, or -1.
int intFrom(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    int value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
            value = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

} // namespace

int writeDamagedDatabase(const QString& path, const QString& password) {
    createDatabase(path, password);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    // Without a log, so that every page is in the file itself when it is damaged.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=DELETE; CREATE TABLE Filler (x); "
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                 "INSERT INTO Filler SELECT randomblob(500) FROM n",
                 nullptr, nullptr, nullptr);
    const int pageSize = intFrom(db, "PRAGMA page_size");
    const int page = intFrom(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'Filler'");
    sqlite3_close(db);
    if (pageSize != kPageSize || page < 2)
        return -1;

    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(qint64(page - 1) * pageSize))
        return -1;
    // A b-tree page starts with its type: 2, 5, 10 or 13.
    file.write(QByteArray(1, '\x07'));
    return page;
}

} // namespace px
