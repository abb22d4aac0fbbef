#include "TextPrefixIndex.h"

#include <algorithm>

namespace px {

TextPrefixIndex::TextPrefixIndex(int count, const std::function<QString(int)>& textAt) {
    entries_.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        entries_.emplace_back(textAt(i).toCaseFolded(), i);
    // Equal texts keep their positions in order.
    std::sort(entries_.begin(), entries_.end());
}

int TextPrefixIndex::firstStartingWith(const QString& prefix,
                                       const std::function<bool(int)>& accept) const {
    // Simple case folding maps each character to one of the same length, so a text starts
    // with the prefix in any case exactly when its folded text starts with the folded one.
    const QString folded = prefix.toCaseFolded();
    auto it =
        std::lower_bound(entries_.begin(), entries_.end(), folded,
                         [](const auto& entry, const QString& key) { return entry.first < key; });
    int best = -1;
    for (; it != entries_.end() && it->first.startsWith(folded); ++it)
        if ((best < 0 || it->second < best) && accept(it->second))
            best = it->second;
    return best;
}

} // namespace px
