/*
 * Turns each click kind the desktop reports into a tray icon's ordered steps; Unknown, or any
 * other value, gives none.
 */
#include "TrayIconSteps.h"

namespace px {

std::vector<TrayIconStep> trayIconSteps(TrayActivation activation, bool menuPopsUp) {
    using Step = TrayIconStep;
    switch (activation) {
    case TrayActivation::Trigger:
        return {{Step::Click}, {Step::MouseUp, Qt::LeftButton}};
    case TrayActivation::DoubleClick:
        return {{Step::DblClick}, {Step::MouseDown, Qt::LeftButton, true}};
    case TrayActivation::Context:
        // The menu step comes only with a menu whose automatic popup is on; the right press is
        // raised either way.
        if (menuPopsUp)
            return {{Step::MouseDown, Qt::RightButton}, {Step::PopupMenu}};
        return {{Step::MouseDown, Qt::RightButton}};
    case TrayActivation::MiddleClick:
        return {{Step::MouseDown, Qt::MiddleButton}};
    case TrayActivation::Unknown:
        break;
    }
    return {};
}

} // namespace px
