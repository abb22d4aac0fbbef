#pragma once

#include <QWidget>

namespace px {

// Shown while Pellucor starts. Showing it runs the display checks.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    // True when a display check asked the program to end.
    bool terminateRequested() const { return terminateRequested_; }
    void runDisplayChecks(); // FormShow

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool checked_ = false;
    bool terminateRequested_ = false;
};

// The messages of the display checks, in order; empty when the display is fit.
QStringList displayCheckMessages(int dotsPerInch, int screenHeight);

} // namespace px
