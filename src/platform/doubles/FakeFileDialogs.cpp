#include "FakeFileDialogs.h"

namespace px {

namespace {

std::optional<QString> next(std::deque<std::optional<QString>>& results) {
    if (results.empty())
        return std::nullopt;
    // Taken apart rather than moved whole: GCC 12 warns wrongly about moving an
    // optional QString out of a container.
    const bool cancelled = !results.front().has_value();
    QString fileName = cancelled ? QString() : std::move(*results.front());
    results.pop_front();
    if (cancelled)
        return std::nullopt;
    return fileName;
}

} // namespace

std::optional<QString> FakeFileDialogs::openFileName(const QString& title, const QString& filter,
                                                     const QString& directory) {
    openRequests.push_back({title, filter, directory});
    return next(openResults);
}

std::optional<QString> FakeFileDialogs::saveFileName(const QString& title, const QString& filter,
                                                     const QString& proposedName) {
    saveRequests.push_back({title, filter, proposedName});
    return next(saveResults);
}

} // namespace px
