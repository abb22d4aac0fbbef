#pragma once

#include "platform/FileDialogs.h"

#include <deque>
#include <vector>

namespace px {

// Answers file dialogs from scripts and records what they were asked with.
class FakeFileDialogs final : public FileDialogs {
public:
    struct Request {
        QString title;
        QString filter;
        QString initial; // the directory of an open dialog, the proposed name of a save one
        friend bool operator==(const Request&, const Request&) = default;
    };

    std::optional<QString> openFileName(const QString& title, const QString& filter,
                                        const QString& directory = {}) override;
    std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                        const QString& proposedName = {}) override;

    // Results of the next dialogs, first one first; std::nullopt = the user cancelled.
    // A dialog with no scripted result is cancelled.
    std::deque<std::optional<QString>> openResults;
    std::deque<std::optional<QString>> saveResults;
    std::vector<Request> openRequests;
    std::vector<Request> saveRequests;
};

} // namespace px
