#pragma once

#include <vector>

namespace px {

class DataSet;

// What closing the program does with rows still in edit or insert: each is saved as a
// move would save it. A save that fails is named to the user with its reason, and the
// user chooses between discarding that row (Yes) and going back to it (No, the default
// button, so that Enter keeps the changes). Returns false when the user goes back: the
// program must stay open.
bool settlePendingEdits(const std::vector<DataSet*>& dataSets);

} // namespace px
