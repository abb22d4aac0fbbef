#pragma once

#include <QString>
#include <thread>

namespace px {

// Copies the pages a large write left in the -wal file into the database file on a thread
// of its own, through a connection of its own, while the window goes on. A passive
// checkpoint: it never waits for a reader or a writer and leaves whatever it cannot copy
// yet to the next one.
class BackgroundCheckpoint {
public:
    BackgroundCheckpoint() = default;
    ~BackgroundCheckpoint() { wait(); }
    BackgroundCheckpoint(const BackgroundCheckpoint&) = delete;
    BackgroundCheckpoint& operator=(const BackgroundCheckpoint&) = delete;

    // Starts a checkpoint of the file at `path`, after the one still running if any.
    void start(const QString& path);
    // Returns once no checkpoint is running.
    void wait();

private:
    std::thread thread_;
};

} // namespace px
