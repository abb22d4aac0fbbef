#pragma once

#include "BackupCheck.h"

#include <QString>

namespace px {

class Connection;

// Backups and restores copy through the engine, never byte by byte: the database is
// open in WAL mode, committed rows may still sit in its -wal file, and Beaconet may
// be reading it.

enum class BackupResult { Written, Cancelled, NotWritten, NotReplaced };

// Writes the database open on `live` to `target`, whole or not at all: a copy under a
// temporary name in the target's folder, flushed to the disk, checked as a Pellucor
// database protected by `password`, then renamed to the target. With `replace` an
// existing target is replaced only by a copy that passed; without it an existing target
// is left alone (NotWritten). Nothing is left behind by a failure or a cancel, and an
// old target is then unchanged; NotReplaced when only the final rename over it failed.
// First removes what backups that ended in a crash left in the target's folder.
BackupResult writeBackup(Connection& live, const QString& target, const QString& password,
                         bool replace, const CopyProgress& progress);

enum class RestoreResult {
    Restored,     // the backup is the database now; the safety copy is deleted
    Cancelled,    // nothing changed
    NoSafetyCopy, // the safety copy could not be made; nothing changed
    NotCopied,    // the copy failed or the file stayed busy; nothing changed
    PutBack,      // the copy was wrong and the database is back as it was
    NotPutBack,   // the copy was wrong and could not be undone; the safety copy is kept
};

// The safety copy a restore makes beside the database file.
QString safetyCopyPath(const QString& databasePath);

// Removes what restores that ended in a crash left beside the database file: the part
// files of safety copies and of converted backups that no running program writes.
void removeLeftoverCopies(const QString& databasePath);

// Copies a checked backup into the database open on `live`, as one transaction on that
// connection, so that other programs reading the file see the restored rows at their
// next read. First makes the safety copy (safetyCopyPath); after the copy checks the
// database and, when it fails, copies the safety copy back. Starts with
// removeLeftoverCopies. While another program keeps
// the file locked it tries again for `busyGiveUpMs` and then gives up.
RestoreResult restoreDatabase(Connection& live, BackupFile& backup, const QString& password,
                              const CopyProgress& progress, int busyGiveUpMs = 10000);

} // namespace px
