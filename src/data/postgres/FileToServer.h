#pragma once

#include <QString>

namespace px {

class PgEngine;

// Copies every row of the database file at `path` into the programs' tables on the server,
// inside the transaction the caller holds open. The file's rows take the place of the
// tables' starting rows (a file holds those too), keys and all; each counter then goes on
// past the largest key it finds. Throws DataError.
void copyFileToServer(const QString& path, PgEngine& engine);

} // namespace px
