#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace px {

class MainDataModule;

// The Database menu's commands: a backup of Pellucor.px to a file the user names, and a
// restore of one, after which the program ends so that the next start opens the
// restored database fresh.
class DatabaseCommands {
public:
    // The progress window waits this long before it shows, so a quick copy shows none.
    static constexpr int kProgressDelayMs = 1000;
    // How long a restore waits for another program's lock on the file before it gives up.
    static constexpr int kBusyGiveUpMs = 10000;

    // `parent` is the window the dialogs and the progress window belong to.
    DatabaseCommands(MainDataModule& data, QWidget* parent);

    void backup();  // Backup1Click
    void restore(); // Restore1Click

    // Ends the program, as Exit does; run after a restore has changed the database.
    std::function<void()> endProgram;

    void setProgressDelay(int ms) { progressDelayMs_ = ms; }
    void setBusyGiveUp(int ms) { busyGiveUpMs_ = ms; }

private:
    MainDataModule& data_;
    QWidget* parent_;
    int progressDelayMs_ = kProgressDelayMs;
    int busyGiveUpMs_ = kBusyGiveUpMs;

    void runBackup();
    void runRestore();
    void reopenDataSets();
};

// The label of the progress window for each stage, as the user reads it.
QString progressLabel(int stage);

} // namespace px
