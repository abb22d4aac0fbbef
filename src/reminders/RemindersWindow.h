#pragma once

#include <QDialog>

namespace px {

class RemindersWindow : public QDialog {
public:
    explicit RemindersWindow(QWidget* parent = nullptr);
};

} // namespace px
