#pragma once

#include <QDialog>

namespace px {

class DatabaseHelpWindow : public QDialog {
public:
    explicit DatabaseHelpWindow(QWidget* parent = nullptr);
};

} // namespace px
