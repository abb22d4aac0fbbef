#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace px {

// The positions of a list of texts in the order of their case-folded text, for finding
// the first position whose text starts with what was typed, in any letter case, without
// reading every text again at each key.
class TextPrefixIndex {
public:
    // Reads the texts of positions 0 to count - 1.
    TextPrefixIndex(int count, const std::function<QString(int)>& textAt);

    // The smallest position whose text starts with prefix in any letter case (as
    // QString::startsWith with Qt::CaseInsensitive finds it) and that accept takes,
    // or -1.
    int firstStartingWith(const QString& prefix, const std::function<bool(int)>& accept) const;

private:
    std::vector<std::pair<QString, int>> entries_; // folded text, position
};

} // namespace px
