#pragma once

#include <QStringView>

struct sqlite3;

namespace px {

// The order in which texts are shown to the user: letter case plays no part ("baker"
// equals "BAKER"), accents and letters follow the user's language ("Émile" before
// "Eve", "alpha" before "Zeta").
int compareTexts(QStringView a, QStringView b);

// The same order as an SQLite collation, named in queries as COLLATE PXTEXT. It lives
// on the connection only, never in the stored schema, so that other tools still read
// and query the file.
void registerTextCollation(sqlite3* db);

} // namespace px
