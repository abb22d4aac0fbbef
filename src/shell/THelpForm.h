/*
 * Declares the help dialog: a plain QDialog with only a constructor.
 */
#pragma once

#include <QDialog>

namespace px {

class THelpForm : public QDialog {
public:
    explicit THelpForm(QWidget* parent = nullptr);
};

} // namespace px
