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
    // The caller asks about replacing a file itself, about the name it really writes
    // (a backup gets its extension added); the dialog asking too would ask about another
    // file, such as the program beside the database.
    return chosen(QFileDialog::getSaveFileName(QApplication::activeWindow(), title, proposedName,
                                               filter, nullptr,
                                               QFileDialog::DontConfirmOverwrite));
}

} // namespace px
