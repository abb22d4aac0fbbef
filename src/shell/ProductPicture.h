#pragma once

#include <QPixmap>
#include <QString>

namespace px {

// The product's picture at the top of the help and about windows: the colours of the
// main window's background, the product's name, a line under it and the maker's logo.
QPixmap productPicture(int width, int height, const QString& line);

} // namespace px
