/*
 * Declares a plain dialog that takes only an optional parent widget.
 */
#pragma once

#include <QDialog>

namespace px {

class TFilters : public QDialog {
public:
    explicit TFilters(QWidget* parent = nullptr);
};

} // namespace px
