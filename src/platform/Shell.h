#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace px {

// Hands addresses, files and programs to the desktop. Nothing here goes through a
// command line: a file is opened as a file, a program gets its arguments as a list.
class Shell {
public:
    virtual ~Shell() = default;
    // A mailto: link or a web address, to the user's default program for it.
    virtual bool openUrl(const QUrl& url) = 0;
    // A document, to the program registered for its type. Never executed.
    virtual bool openFile(const QString& path) = 0;
    // Starts a program with the given arguments, detached.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
};

} // namespace px
