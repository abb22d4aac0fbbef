#pragma once

#include <QDialog>

namespace px {

class AboutWindow : public QDialog {
public:
    explicit AboutWindow(QWidget* parent = nullptr);
};

} // namespace px
