#pragma once

#include <QString>

namespace px {

class DataSet;
class MainDataModule;

// True when the data set is missing or closed, has no current row, or the field of the
// current row is null or empty text.
bool isEmptyKey(const DataSet* dataSet, const QString& field);

// What the workspace says when the user has switched to a page whose master row is
// missing (the new page stays shown); empty when there is nothing to say.
QString pageChangeMessage(const MainDataModule& data, int page);

} // namespace px
