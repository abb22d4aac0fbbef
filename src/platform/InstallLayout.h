#pragma once

#include <QString>

namespace px {

// Where a program finds its files. Run from its build folder or a copied folder, it has
// them beside it; installed (/usr/bin/pellucor), it has them in its installation's data
// folder (/usr/share/pellucor/) and keeps each user's own files in that user's folders.

// "<prefix>/share/pellucor/" when the program at executablePath lies in "<prefix>/bin/"
// and that folder exists; empty otherwise.
QString installedDataFolder(const QString& executablePath);

// The folder of the help pages: help/ beside the program when it is there, else the
// installed one, else help/ beside the program all the same (where the help window
// then finds nothing, as it would have before).
QString helpFolder(const QString& executablePath);

// $XDG_DATA_HOME when set to an absolute path, else ~/.local/share, without a trailing
// separator (the freedesktop base directories).
QString userDataHome();

// $XDG_CONFIG_HOME when set to an absolute path, else ~/.config, without a trailing
// separator.
QString userConfigHome();

} // namespace px
