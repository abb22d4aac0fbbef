#pragma once

#include <QString>

namespace px {

class DataSet;

// The incremental search of the Contacts page: every contact shown belongs to the first
// company, so the search goes there first, then to the first of its contacts whose name
// begins with the text in any letter case. Without such a contact the current one
// stays. The contacts are re-read afterwards. A save refused on the way (leaving an
// edited contact) reaches the caller.
void findContactByName(DataSet& companies, DataSet& people, const QString& text);

} // namespace px
