/*
 * A dialog type that adds nothing to QDialog except its constructor.
 */
#pragma once

#include <QDialog>

namespace px {

class TCalendarForm : public QDialog {
public:
    explicit TCalendarForm(QWidget* parent = nullptr);
};

} // namespace px
