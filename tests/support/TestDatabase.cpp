#include "TestDatabase.h"

#include "data/ConnectionString.h"
#include "data/DataError.h"
#include "data/DatabaseFile.h"
#include "data/MainDataModule.h"
#include "data/Statement.h"

#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

namespace px {

TestDatabase::TestDatabase() {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    createDatabase(path(), QString::fromLatin1(kPassword));
}

TestDatabase::~TestDatabase() {
    if (db_)
        sqlite3_close(db_);
}

QString TestDatabase::folder() const {
    return dir_.path() + QLatin1Char('/');
}
QString TestDatabase::path() const {
    return folder() + QLatin1String(kDatabaseFileName);
}

QString TestDatabase::connectionString(const QString& password) const {
    return buildConnectionString(folder(), password);
}

sqlite3* TestDatabase::handle() {
    if (!db_) {
        if (sqlite3_open_v2(QFile::encodeName(path()).constData(), &db_, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK)
            throw DataError(QString::fromUtf8(sqlite3_errmsg(db_)));
        sqlite3_busy_timeout(db_, 5000);
    }
    return db_;
}

void TestDatabase::exec(const QString& sql, const QVariantList& values) {
    Statement s(handle(), sql);
    for (int i = 0; i < values.size(); ++i)
        s.bind(i + 1, values[i]);
    s.exec();
}

QVariant TestDatabase::scalar(const QString& sql, const QVariantList& values) {
    Statement s(handle(), sql);
    for (int i = 0; i < values.size(); ++i)
        s.bind(i + 1, values[i]);
    return s.step() ? s.value(0) : QVariant();
}

qint64 TestDatabase::insert(const QString& table, const QVariantMap& fields) {
    QStringList names, marks;
    for (auto it = fields.keyBegin(); it != fields.keyEnd(); ++it) {
        names << quoteIdentifier(*it);
        marks << QStringLiteral("?");
    }
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
             .arg(quoteIdentifier(table), names.join(QLatin1Char(',')),
                  marks.join(QLatin1Char(','))),
         fields.values());
    return sqlite3_last_insert_rowid(handle());
}

QByteArray TestDatabase::bytes() const {
    QFile f(path());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void openConnection(Connection& connection, const TestDatabase& db) {
    connection.setConnectionString(db.connectionString());
    connection.open();
}

void openDataModule(MainDataModule& module, const TestDatabase& db) {
    openConnection(module.MainADOConnection, db);
    module.OpenDataSets(true);
}

} // namespace px
