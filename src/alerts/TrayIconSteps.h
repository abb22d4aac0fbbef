#pragma once

#include "platform/Tray.h"

#include <Qt>
#include <ostream>
#include <vector>

namespace px {

// What a tray icon does for one click the desktop reports, one step after the other.
struct TrayIconStep {
    enum Kind { Click, DblClick, MouseDown, MouseMove, MouseUp, PopupMenu };
    Kind kind;
    Qt::MouseButton button = Qt::NoButton;
    bool doubleClick = false;

    friend bool operator==(const TrayIconStep&, const TrayIconStep&) = default;
    friend void PrintTo(const TrayIconStep& step, std::ostream* out) {
        *out << "{" << int(step.kind) << ", button " << int(step.button)
             << (step.doubleClick ? ", double" : "") << "}";
    }
};

// The steps for a click the desktop reports. menuPopsUp: a popup menu is set and its
// automatic popup is on. The desktop reports a whole click, never a press or a release
// alone and never a move, so a left click is a click and a release, a double click a
// double click and a press, and a right click a press and the menu.
std::vector<TrayIconStep> trayIconSteps(TrayActivation activation, bool menuPopsUp);

} // namespace px
