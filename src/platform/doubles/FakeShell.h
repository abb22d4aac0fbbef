#pragma once

#include "platform/Shell.h"

#include <vector>

namespace px {

// Records what would have been handed to the desktop; nothing is opened or started.
class FakeShell final : public Shell {
public:
    enum class What { Url, File, Program };
    struct Call {
        What what;
        QString target; // the address as text, the file path or the program
        QStringList arguments;
        friend bool operator==(const Call&, const Call&) = default;
    };

    bool openUrl(const QUrl& url) override;
    bool openFile(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;

    // Every call, in order, failed ones included.
    std::vector<Call> opened;
    // While true every call answers false.
    bool fail = false;
};

} // namespace px
