#pragma once

class QWidget;

namespace px {

// Whether a fixed dialog's title bar keeps the window menu.
enum class SystemMenu { Without, With };

// The title bar of a dialog the user neither resizes, minimises nor maximises: a caption
// and a close box, and the window menu when asked for.
void makeFixedDialog(QWidget* window, SystemMenu menu = SystemMenu::Without);

} // namespace px
