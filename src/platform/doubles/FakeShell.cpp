/*
 * Each request is appended to opened before answering, so failed calls are recorded too; only fail
 * decides the answer.
 */
#include "FakeShell.h"

namespace px {

bool FakeShell::openUrl(const QUrl& url) {
    opened.push_back({What::Url, url.toString(), {}});
    return !fail;
}

bool FakeShell::openFile(const QString& path) {
    opened.push_back({What::File, path, {}});
    return !fail;
}

bool FakeShell::startProgram(const QString& program, const QStringList& arguments) {
    opened.push_back({What::Program, program, arguments});
    return !fail;
}

} // namespace px
