/*
 * Declares a plain QDialog subclass with nothing but a constructor.
 */
#pragma once

#include <QDialog>

namespace px {

class TRemindersForm : public QDialog {
public:
    explicit TRemindersForm(QWidget* parent = nullptr);
};

} // namespace px
