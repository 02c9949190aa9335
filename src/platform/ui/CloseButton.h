// The button a window closes by: what Esc clicks when no control of the window took it.
#pragma once

class QAbstractButton;
class QWidget;

namespace ui {

// The window's visible, enabled push or tool button captioned Close or Exit, else the one captioned
// Cancel (the mnemonic's "&" and blanks around the caption left out); null when it has none.
QAbstractButton *closeButtonOf(const QWidget &window);

} // namespace ui
