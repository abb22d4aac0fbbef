#pragma once

#include "QtPrinters.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>

struct sqlite3;

namespace px {

class Connection;
class MainDataModule;

// A fresh Pellucor.px in a temporary folder of its own, made by the same code as
// newdb. Tests never share a file.
class TestDatabase {
public:
    static constexpr const char* kPassword = "Px#05";

    TestDatabase();
    ~TestDatabase();

    QString folder() const; // with its trailing separator
    QString path() const;
    QString connectionString(const QString& password = QString::fromLatin1(kPassword)) const;

    // Direct SQL on the file, for setting up rows and checking what was written.
    void exec(const QString& sql, const QVariantList& values = {});
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    // One row of the table with these fields (the rest take their defaults); returns its
    // rowid, which is the key of every table with a counter.
    qint64 insert(const QString& table, const QVariantMap& fields);
    QByteArray bytes() const;

private:
    QTemporaryDir dir_;
    sqlite3* db_ = nullptr;
    sqlite3* handle();
};

// Opens the connection on the test database with its password.
void openConnection(Connection& connection, const TestDatabase& db);

// Connects the module to the test database and opens every data set, as the program
// does at start-up. Rows written before are what the data sets read.
void openDataModule(MainDataModule& module, const TestDatabase& db);

} // namespace px
