#pragma once

#include "FileDialogs.h"

namespace px {

// QFileDialog's open and save dialogs, over the active window.
class QtFileDialogs final : public FileDialogs {
public:
    std::optional<QString> openFileName(const QString& title, const QString& filter,
                                        const QString& directory = {}) override;
    std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                        const QString& proposedName = {}) override;
};

} // namespace px
