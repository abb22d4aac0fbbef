#pragma once

#include <QComboBox>

namespace px {

// A drop-down list that the mouse wheel changes only while it has the focus. Turning the
// wheel over a page to scroll it must not pick a new value in whichever list passes
// under the pointer (and have the next move save it): without the focus the turn goes
// on to the page, and the wheel never gives the list the focus. Every drop-down list of
// the windows is one of these.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    // The open list is this many rows high, even when it holds fewer values (a blank
    // row under the last one), and scrolls beyond; 0: Qt's own height.
    void setListRows(int rows);
    int listRows() const { return listRows_; }
    // The open list is at least as wide as its longest value, however narrow the box
    // (a grid cell): its values are never cut.
    void showPopup() override;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    int listRows_ = 0;
    // The width the values need in the open list, measured once per change of values;
    // -1: to be measured.
    int valuesWidth_ = -1;

    int valuesWidth();
};

} // namespace px
