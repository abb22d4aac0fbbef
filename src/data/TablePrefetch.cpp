#include "TablePrefetch.h"

#include "DataError.h"
#include "Schema.h"
#include "TableStore.h"

#include <QFile>
#include <sqlite3.h>

namespace px {

TablePrefetch::TablePrefetch(const QString& path, const QStringList& tables)
    : slots_(size_t(tables.size())) {
    for (qsizetype i = 0; i < tables.size(); ++i) {
        slots_[size_t(i)].table = tables[i];
        slots_[size_t(i)].taken = slots_[size_t(i)].rows.get_future();
    }
    thread_ = std::thread(&TablePrefetch::read, this, QFile::encodeName(path));
}

TablePrefetch::~TablePrefetch() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

void TablePrefetch::read(const QByteArray& path) {
    sqlite3* db = nullptr;
    const bool open =
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK &&
        sqlite3_busy_timeout(db, 5000) == SQLITE_OK &&
        // Each page is read once: a larger cache would only add to the peak.
        sqlite3_exec(db, "PRAGMA cache_size = -256", nullptr, nullptr, nullptr) == SQLITE_OK &&
        // One read transaction: the tables as they were at one moment.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (Slot& slot : slots_) {
        std::shared_ptr<RowVector> rows;
        const TableDef* def = schemaTable(slot.table);
        if (open && def && !stop_) {
            try {
                rows = readWholeTable(db, *def);
            } catch (const DataError&) {
                // The program reads the table itself and tells what went wrong.
            }
        }
        // Every table gets an answer, so that no one waits for ever.
        slot.rows.set_value(std::move(rows));
    }
    if (open)
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
}

std::shared_ptr<RowVector> TablePrefetch::take(const QString& table) {
    for (Slot& slot : slots_)
        if (slot.table == table && slot.taken.valid())
            return slot.taken.get();
    return nullptr;
}

} // namespace px
