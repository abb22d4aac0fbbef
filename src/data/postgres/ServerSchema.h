#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace px {

class PgConnection;

// The collation of every text field on the server: the case-insensitive Unicode order
// in which the programs list texts ("alpha" before "Beta", "É" equal to "é"). Unquoted,
// so that the file's queries that name COLLATE PXTEXT find it as they are.
inline constexpr char kServerTextCollation[] = "pxtext";

// The channel on which the server announces a change, with the table's name as the
// payload, for Beaconet to listen to instead of polling.
inline constexpr char kServerChangeChannel[] = "pellucor_changes";

// The tables whose changes are announced: every table of the programs, so that each program
// reads again what another one changed (Beaconet: the contacts' birthdays, the calendar
// days and their events).
QStringList announcedTables();

// The PostgreSQL statements that make the programs' tables, in order: the collation,
// every table of schemaTables() with its fields and a column `rowid` (the row's id, as
// the file's rowid: equal to the table's counter where it has one), the indexes, the
// layout version table and the change triggers. The starting rows are not among them.
QStringList serverSchemaStatements();

// Makes the programs' database on an empty server database, all in one transaction:
// the schema and the starting rows (initialRows()) and the layout version, then whatever
// `fill` writes. A database that holds tables already is refused and left as it is; so is
// one where anything fails. Throws DataError.
void createServerDatabase(PgConnection& db, const std::function<void()>& fill = {});

} // namespace px
