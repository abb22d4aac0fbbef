#pragma once

#include <QString>

namespace px {

// Makes a new Pellucor.px: every table, the reference rows the programs rely on, one
// company, the layout version and the password verifier. Refuses to overwrite a file
// that exists; throws DataError.
void createDatabase(const QString& path, const QString& password);

} // namespace px
