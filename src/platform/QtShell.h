#pragma once

#include "Shell.h"

namespace px {

// Hands addresses and documents to QDesktopServices and programs to QProcess, never
// through a command shell.
class QtShell final : public Shell {
public:
    bool openUrl(const QUrl& url) override;
    bool openFile(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
};

} // namespace px
