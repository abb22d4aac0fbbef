#pragma once

#include <QString>
#include <optional>

namespace px {

// Open and save dialogs. Filters use Qt's form, e.g. "Pellucor Backup (*.pxb)".
// An empty optional means the user cancelled. The save dialog never asks about replacing
// a file: the caller does, about the file it really writes.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<QString> openFileName(const QString& title, const QString& filter,
                                                const QString& directory = {}) = 0;
    virtual std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                                const QString& proposedName = {}) = 0;
};

} // namespace px
