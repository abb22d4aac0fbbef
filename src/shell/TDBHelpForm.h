/*
 * Declares the database-usage dialog: a plain QDialog with only a constructor.
 */
#pragma once

#include <QDialog>

namespace px {

class TDBHelpForm : public QDialog {
public:
    explicit TDBHelpForm(QWidget* parent = nullptr);
};

} // namespace px
