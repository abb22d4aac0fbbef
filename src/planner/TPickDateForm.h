/*
 * A dialog class that declares nothing beyond its QDialog constructor.
 */
#pragma once

#include <QDialog>

namespace px {

class TPickDateForm : public QDialog {
public:
    explicit TPickDateForm(QWidget* parent = nullptr);
};

} // namespace px
