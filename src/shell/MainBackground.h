#pragma once

#include <QPixmap>
#include <QWidget>

namespace px {

// The client area of the main window: the product's background picture stretched over
// the whole area, following its size, with one child (the maker's logo) kept in the
// bottom-right corner.
class MainBackground : public QWidget {
public:
    explicit MainBackground(QWidget* parent = nullptr);

    // The widget kept in the bottom-right corner, `margin` pixels from both edges.
    void anchorBottomRight(QWidget* child, int margin);

    // The picture itself, drawn once at its own size and stretched when painted.
    static QPixmap picture();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeAnchored();

    QPixmap picture_;
    QPixmap scaled_; // the picture at the widget's size
    QWidget* anchored_ = nullptr;
    int margin_ = 0;
};

} // namespace px
