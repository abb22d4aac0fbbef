#pragma once

#include <QMainWindow>

namespace px {

// Pellucor's frame window, created first so that it is the application's main window.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
};

} // namespace px
