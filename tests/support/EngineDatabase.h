#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <ostream>

namespace px {

class Connection;
class PgConnection;
class TestDatabase;

// The two engines the data layer runs on.
enum class Engine { File, Server };
std::ostream& operator<<(std::ostream& out, Engine engine);

// A fresh database with the programs' tables and starting rows, on either engine: a file
// of its own (TestDatabase), or a new database on the test program's PostgreSQL server,
// made by the same code as `newdb --server`. Tests never share one.
class EngineDatabase {
public:
    explicit EngineDatabase(Engine engine);
    ~EngineDatabase();

    Engine engine() const { return engine_; }
    // Opens the connection on this database (with the file's password, or on the server).
    void open(Connection& connection) const;
    // The libpq connection string of the server database; empty for the file.
    QString serverConnectionString() const { return server_; }

    // Direct SQL, beside the programs' connections: for setting up rows and checking what
    // was written. The text marks its values with `?` and quotes its names, as both
    // engines take it.
    void exec(const QString& sql, const QVariantList& values = {});
    // The first value of the first row; invalid when there is none.
    QVariant scalar(const QString& sql, const QVariantList& values = {});

private:
    Engine engine_;
    std::unique_ptr<TestDatabase> file_;
    QString server_;
    std::unique_ptr<PgConnection> direct_;
};

} // namespace px
