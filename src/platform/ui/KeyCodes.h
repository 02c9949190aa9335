// Key codes and shift masks as handlers compare them, and their conversion from Qt key events.
#pragma once

#include <Qt>
#include <memory>

class QKeyEvent;

namespace ui {

// Key codes (KeyDown) and character codes (KeyPress) the handlers compare.
inline constexpr int vbKeyBack = 8;
inline constexpr int vbKeyTab = 9;
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyShift = 16;
inline constexpr int vbKeyControl = 17;
inline constexpr int vbKeyMenu = 18;
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbKeySpace = 32;
inline constexpr int vbKeyPageUp = 33;
inline constexpr int vbKeyPageDown = 34;
inline constexpr int vbKeyEnd = 35;
inline constexpr int vbKeyHome = 36;
inline constexpr int vbKeyLeft = 37;
inline constexpr int vbKeyUp = 38;
inline constexpr int vbKeyRight = 39;
inline constexpr int vbKeyDown = 40;
inline constexpr int vbKeyInsert = 45;
inline constexpr int vbKeyDelete = 46;
inline constexpr int vbKeyF1 = 112;
inline constexpr int vbKeyF2 = 113;
inline constexpr int vbKeyF3 = 114;
inline constexpr int vbKeyF4 = 115;
inline constexpr int vbKeyF5 = 116;
inline constexpr int vbKeyF6 = 117;
inline constexpr int vbKeyF7 = 118;
inline constexpr int vbKeyF8 = 119;
inline constexpr int vbKeyF9 = 120;
inline constexpr int vbKeyF10 = 121;
inline constexpr int vbKeyF11 = 122;
inline constexpr int vbKeyF12 = 123;

// Bits of the shift argument of KeyDown.
inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;

// The key code of a key event (letters as their capital, F1 = 112, Delete = 46; 0 when unknown).
int keyCodeOf(const QKeyEvent *event);
// The shift argument for a set of modifiers.
int shiftOf(Qt::KeyboardModifiers modifiers);
// The character code a key event types (Enter 13, Backspace 8, Esc 27); 0 when it types none.
int keyAsciiOf(const QKeyEvent *event);
// A key-press event that types the character code key (Backspace for 8, Enter for 13).
std::unique_ptr<QKeyEvent> keyEventForAscii(int key);

} // namespace ui
