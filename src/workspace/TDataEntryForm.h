/*
 * Declares a dialog with only a parent-taking constructor.
 */
#pragma once

#include <QDialog>

namespace px {

class TDataEntryForm : public QDialog {
public:
    explicit TDataEntryForm(QWidget* parent = nullptr);
};

} // namespace px
