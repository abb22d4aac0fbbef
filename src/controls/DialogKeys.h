#pragma once

class QDialog;
class QPushButton;

namespace px {

// Qt lets a dialog pick a default button by itself (the first push button in the focus
// chain, or whichever has the focus), so Enter typed in any box clicks it; and Esc
// closes every dialog. These windows decide both themselves.

// Enter clicks `button` and no other push button of the dialog; with no button, Enter
// clicks nothing. Buttons added later are covered too: it is applied again on each show.
void setDefaultButton(QDialog* dialog, QPushButton* button = nullptr);

// Esc no longer closes the dialog: it closes by its own buttons and its close box only,
// and whatever the user typed stays as it is.
void keepOpenOnEscape(QDialog* dialog);

} // namespace px
