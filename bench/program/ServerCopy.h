#pragma once

#include "ImportFiles.h"

#include <QString>
#include <QStringList>

namespace px::bench {

// Whether the program benchmarks run on a PostgreSQL server (PELLUCOR_BENCH_SERVER=1):
// each benchmark file is copied whole into a database of a throwaway local server, and
// the programs open that database instead of the file.
bool onServer();

// A database on the benchmarks' server holding every row of the file, made at the first
// call for that file; its libpq connection string. The server is started at the first
// call and stopped when the benchmark program ends.
QString serverCopyOf(const QString& filePath);

// `psql \copy` of the CSV file into a new table of text columns named by its header, as
// `sqlite3 .import` does for the file.
Seconds psqlCopyOnce(const QString& csvPath, const QString& database);
// `psql \copy` of the contacts CSV file into a new table of the contacts table's shape (its
// columns, keys, counters and indexes), each column into the People field of `fields`
// (one per column; empty for a column left out), as the import must write them.
Seconds psqlCopyIntoContactsOnce(const QString& csvPath, const QString& database,
                                 const QStringList& fields);

} // namespace px::bench
