#pragma once

#include <QString>

namespace px {

// Writes a Pellucor database at `path`, protected by `password`, whose rows are sound up
// to one page: the first page of a table of its own carries a page type the engine does
// not know. Returns that page's number, which the engine names when it checks the file.
int writeDamagedDatabase(const QString& path, const QString& password);

} // namespace px
