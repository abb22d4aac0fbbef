#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>

namespace px {

// The values of a column as a suggestion list shows them, from the column's value counts
// (ValueCounts::counts()): what "SELECT DISTINCT field COLLATE PXTEXT ... ORDER BY field"
// read through the field's index gives, without sending every row through the collator.
// One entry per value whatever its letter case, the spelling first in byte order kept;
// numbers before texts before blobs, texts in the user's order (compareTexts); nulls and
// empty texts left out.
QStringList suggestionList(const QHash<QByteArray, int>& counts);

} // namespace px
