#pragma once

#include <QDialog>

namespace px {

class HelpWindow : public QDialog {
public:
    explicit HelpWindow(QWidget* parent = nullptr);
};

} // namespace px
