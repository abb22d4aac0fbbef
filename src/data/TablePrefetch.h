#pragma once

#include "Row.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace px {

// Reads whole tables, one after another, on a thread of its own through a read-only
// connection of its own to the file at `path`, while the program reads other tables.
// The rows are what the file held when the thread began to read; whoever takes them
// decides whether the file may have changed since.
class TablePrefetch {
public:
    TablePrefetch(const QString& path, const QStringList& tables);
    // Lets the thread end after the table at hand and waits for it.
    ~TablePrefetch();
    TablePrefetch(const TablePrefetch&) = delete;
    TablePrefetch& operator=(const TablePrefetch&) = delete;

    // The rows of `table`, waiting until the thread has read them; null when the table
    // was not asked for, was taken before, or could not be read.
    std::shared_ptr<RowVector> take(const QString& table);

private:
    struct Slot {
        QString table;
        std::promise<std::shared_ptr<RowVector>> rows;
        std::future<std::shared_ptr<RowVector>> taken;
    };
    std::vector<Slot> slots_; // fixed before the thread starts
    std::atomic<bool> stop_{false};
    std::thread thread_;

    void read(const QByteArray& path);
};

} // namespace px
