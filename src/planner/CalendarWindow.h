#pragma once

#include <QDialog>

namespace px {

class CalendarWindow : public QDialog {
public:
    explicit CalendarWindow(QWidget* parent = nullptr);
};

} // namespace px
