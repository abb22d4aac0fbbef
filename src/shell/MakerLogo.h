#pragma once

#include <QLabel>
#include <functional>

namespace px {

// The maker's logo: a small drawn picture with a hand cursor that reports clicks.
class MakerLogo : public QLabel {
public:
    explicit MakerLogo(QWidget* parent = nullptr);

    // Called when the user clicks the logo (pressed and released over it).
    std::function<void()> onClick;

    static QPixmap picture();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace px
