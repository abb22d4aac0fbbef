#include "TestDatabase.h"

#include "data/ConnectionString.h"
#include "data/DataError.h"
#include "data/DatabaseFile.h"
#include "data/MainDataModule.h"
#include "data/Statement.h"

#include <QFile>
#include <sodium.h>
#include <sqlite3.h>
#include <stdexcept>

namespace px {

namespace {

// The verifier of the test password with Argon2id's smallest settings. The settings
// travel inside the verifier, so the connection checks it as it checks any other; the
// product's settings cost a noticeable part of a second per file, twice per test.
QByteArray quickPasswordVerifier() {
    const QByteArray password(TestDatabase::kPassword);
    char out[crypto_pwhash_STRBYTES];
    if (sodium_init() < 0 ||
        crypto_pwhash_str_alg(out, password.constData(), size_t(password.size()),
                              crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("no password verifier");
    return QByteArray(out);
}

// A database made once per test program by the same code as newdb; each test gets a
// copy of the closed file, which is the same file at a fraction of the cost.
class TemplateDatabase {
public:
    TemplateDatabase() {
        if (!dir_.isValid())
            throw std::runtime_error("no temporary folder");
        path_ = dir_.filePath(QLatin1String(kDatabaseFileName));
        createDatabase(path_, QString::fromLatin1(TestDatabase::kPassword));
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(path_).constData(), &db, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            throw std::runtime_error("template database not opened");
        }
        {
            Statement s(db, QStringLiteral("UPDATE PxMeta SET Value = ? "
                                           "WHERE Name = 'PasswordVerifier'"));
            s.bind(1, QString::fromLatin1(quickPasswordVerifier()));
            s.exec();
        }
        // Closing the last connection moves the log into the file and removes it.
        sqlite3_close(db);
    }

    void copyTo(const QString& path) const {
        if (!QFile::copy(path_, path))
            throw std::runtime_error("template database not copied");
    }

private:
    QTemporaryDir dir_;
    QString path_;
};

} // namespace

TestDatabase::TestDatabase() {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    static const TemplateDatabase made;
    made.copyTo(path());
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
