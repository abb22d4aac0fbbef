#include "QtFileDialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace px {

namespace {

std::optional<QString> chosen(const QString& fileName) {
    if (fileName.isEmpty())
        return std::nullopt;
    return fileName;
}

} // namespace

std::optional<QString> QtFileDialogs::openFileName(const QString& title, const QString& filter,
                                                   const QString& directory) {
    return chosen(
        QFileDialog::getOpenFileName(QApplication::activeWindow(), title, directory, filter));
}

std::optional<QString> QtFileDialogs::saveFileName(const QString& title, const QString& filter,
                                                   const QString& proposedName) {
    // The "dir" argument of getSaveFileName may name a file: it becomes the initial name.
    return chosen(
        QFileDialog::getSaveFileName(QApplication::activeWindow(), title, proposedName, filter));
}

} // namespace px
