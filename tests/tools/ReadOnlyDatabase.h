/*
 * Wraps one SQLite connection, opened read-only, so tests can query a file the tools wrote. The
 * constructor opens the file and throws px::DataError with SQLite's message if that fails. The
 * destructor closes the connection, and copying is deleted so no second object closes the same
 * handle. scalar, count and rows each prepare a px::Statement on that handle, bind the given
 * values in order, and step through the results.
 */
#pragma once

#include "data/DataError.h"
#include "data/Statement.h"

#include <QFile>
#include <QString>
#include <QVariantList>
#include <sqlite3.h>
#include <vector>

namespace pxtest {

// A database file opened read-only for checking what the tools wrote.
class ReadOnlyDatabase {
public:
    explicit ReadOnlyDatabase(const QString& path) {
        // The file path is passed in the local 8-bit file name encoding that sqlite3_open_v2
        // expects.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK)
            throw px::DataError(QString::fromUtf8(sqlite3_errmsg(db_)));
    }
    ~ReadOnlyDatabase() { sqlite3_close(db_); }
    ReadOnlyDatabase(const ReadOnlyDatabase&) = delete;
    ReadOnlyDatabase& operator=(const ReadOnlyDatabase&) = delete;

    // The first column of the first row.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const {
        px::Statement s(db_, sql);
        bindAll(s, values);
        // A query that returns no row gives an empty QVariant, which count turns into 0.
        return s.step() ? s.value(0) : QVariant();
    }
    qint64 count(const QString& sql, const QVariantList& values = {}) const {
        return scalar(sql, values).toLongLong();
    }
    std::vector<QVariantList> rows(const QString& sql, const QVariantList& values = {}) const {
        px::Statement s(db_, sql);
        bindAll(s, values);
        std::vector<QVariantList> out;
        while (s.step()) {
            QVariantList row;
            for (int c = 0; c < s.columnCount(); ++c)
                row << s.value(c);
            out.push_back(row);
        }
        return out;
    }

private:
    static void bindAll(px::Statement& s, const QVariantList& values) {
        // Value i goes to placeholder i + 1, because SQLite numbers its parameters from 1.
        for (int i = 0; i < values.size(); ++i)
            s.bind(i + 1, values[i]);
    }

    sqlite3* db_ = nullptr;
};

} // namespace pxtest
