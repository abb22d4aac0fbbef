#pragma once

class QWidget;

namespace px {

// The title bar of a dialog the user neither resizes, minimises nor maximises: a caption,
// the window menu and a close box. (Qt adds the window menu to any customised title bar
// with a close box, so it is named here rather than left implied.)
void makeFixedDialog(QWidget* window);

} // namespace px
