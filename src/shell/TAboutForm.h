/*
 * Declares the about dialog: a plain QDialog with only a constructor.
 */
#pragma once

#include <QDialog>

namespace px {

class TAboutForm : public QDialog {
public:
    explicit TAboutForm(QWidget* parent = nullptr);
};

} // namespace px
