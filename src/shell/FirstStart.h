#pragma once

#include <QString>

namespace px {

// An installed Pellucor keeps each user's database in that user's data folder. At the
// user's first start it is not there yet: the program asks, and on Yes creates it (with
// its folder) as newdb does, and writes the user's login entry for the installed
// Beaconet, so that the reminders come from the next login on. Returns false on No:
// nothing is created, and the program ends.
bool offerNewDatabase(const QString& databasePath, const QString& password,
                      const QString& beaconetPath, const QString& configHome);

// Writes <configHome>/autostart/beaconet.desktop, which starts the program at
// beaconetPath at login (hidden from the menus). Returns false when it cannot be written.
bool writeBeaconetAutostart(const QString& beaconetPath, const QString& configHome);

// A path as an Exec value of a desktop entry: quoted, with " ` $ and \ escaped inside
// the quotes and % doubled, and then every backslash doubled again as a string value.
QString execQuoted(const QString& path);

} // namespace px
