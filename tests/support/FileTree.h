#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <initializer_list>

namespace px {

// A folder tree of its own in a temporary folder: each path names a folder when it ends
// in '/', else an empty file, under the tree's root.
class FileTree {
public:
    explicit FileTree(std::initializer_list<const char*> paths) {
        for (const char* p : paths) {
            const QString path = root(QString::fromUtf8(p));
            if (path.endsWith(QLatin1Char('/'))) {
                QDir().mkpath(path);
                continue;
            }
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            file.open(QIODevice::WriteOnly);
        }
    }
    QString root(const QString& path = {}) const { return dir_.path() + QLatin1Char('/') + path; }

private:
    QTemporaryDir dir_;
};

} // namespace px
