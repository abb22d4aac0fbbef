/*
 * A QDialog subclass with a constructor and no members of its own.
 */
#pragma once

#include <QDialog>

namespace px {

class TFollowUpForm : public QDialog {
public:
    explicit TFollowUpForm(QWidget* parent = nullptr);
};

} // namespace px
