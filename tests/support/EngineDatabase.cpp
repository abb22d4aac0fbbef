/*
 * Gives tests one database on either engine behind one interface. The constructor makes either a
 * TestDatabase file or a new database on the shared PostgreSQL server, with a direct PgConnection
 * and the server schema. Only one of file_ or direct_ is ever set, and open, exec and scalar
 * choose their path by file_.
 */
#include "EngineDatabase.h"

#include "TestDatabase.h"
#include "TestPostgresServer.h"
#include "data/Connection.h"
#include "data/postgres/PgConnection.h"
#include "data/postgres/PgEngine.h"
#include "data/postgres/ServerSchema.h"

namespace px {

std::ostream& operator<<(std::ostream& out, Engine engine) {
    return out << (engine == Engine::File ? "File" : "Server");
}

EngineDatabase::EngineDatabase(Engine engine) : engine_(engine) {
    if (engine == Engine::File) {
        file_ = std::make_unique<TestDatabase>();
        return;
    }
    // server_ keeps the connection string that open() later gives to the program's connection.
    server_ = sharedPostgresServer().createDatabase();
    direct_ = std::make_unique<PgConnection>(server_);
    createServerDatabase(*direct_);
}

EngineDatabase::~EngineDatabase() = default;

void EngineDatabase::open(Connection& connection) const {
    if (file_) {
        openConnection(connection, *file_);
        return;
    }
    connection.setServer(server_);
    connection.open();
}

void EngineDatabase::exec(const QString& sql, const QVariantList& values) {
    if (file_)
        file_->exec(sql, values);
    else
        direct_->exec(toServerMarks(sql).sql, values);
}

QVariant EngineDatabase::scalar(const QString& sql, const QVariantList& values) {
    if (file_)
        return file_->scalar(sql, values);
    const PgResult r = direct_->exec(toServerMarks(sql).sql, values);
    // Invalid QVariant when the result has no row or no column.
    return r.rows() > 0 && r.columns() > 0 ? r.value(0, 0) : QVariant();
}

} // namespace px
