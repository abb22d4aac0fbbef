/*
 * Declares a dialog that adds only a constructor to QDialog.
 */
#pragma once

#include <QDialog>

namespace px {

class TRetail : public QDialog {
public:
    explicit TRetail(QWidget* parent = nullptr);
};

} // namespace px
