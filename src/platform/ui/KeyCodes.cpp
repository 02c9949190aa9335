// Conversion between Qt key events and the key and character codes the handlers see.
#include "platform/ui/KeyCodes.h"

#include <QKeyEvent>

namespace ui {

namespace {

// One Qt key and the handler key code it gives.
struct KeyPair
{
    int qtKey;
    int code;
};

// Searched in order and the first match wins; a punctuation key's shifted and unshifted forms (';'
// and ':') give the same code, as do Tab and Backtab, Return and Enter.
constexpr KeyPair namedKeys[] = {
    {Qt::Key_Backspace, vbKeyBack},
    {Qt::Key_Tab, vbKeyTab},
    {Qt::Key_Backtab, vbKeyTab},
    {Qt::Key_Return, vbKeyReturn},
    {Qt::Key_Enter, vbKeyReturn},
    {Qt::Key_Shift, vbKeyShift},
    {Qt::Key_Control, vbKeyControl},
    {Qt::Key_Alt, vbKeyMenu},
    {Qt::Key_Escape, vbKeyEscape},
    {Qt::Key_Space, vbKeySpace},
    {Qt::Key_PageUp, vbKeyPageUp},
    {Qt::Key_PageDown, vbKeyPageDown},
    {Qt::Key_End, vbKeyEnd},
    {Qt::Key_Home, vbKeyHome},
    {Qt::Key_Left, vbKeyLeft},
    {Qt::Key_Up, vbKeyUp},
    {Qt::Key_Right, vbKeyRight},
    {Qt::Key_Down, vbKeyDown},
    {Qt::Key_Insert, vbKeyInsert},
    {Qt::Key_Delete, vbKeyDelete},
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
};

} // namespace

int keyCodeOf(const QKeyEvent *event)
{
    const int key = event->key();
    const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Top-row digits keep Qt's value, which is the digit's character code (Key_7 is 55); on
        // the keypad Key_7 gives 96 + 7 = 103.
        return keypad ? 96 + (key - Qt::Key_0) : key;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Qt letter keys are the capital letters' codes, so 'a' and 'A' both give 65.
        return key;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        // Function keys are consecutive in both schemes: F5 gives 112 + 4 = 116, and F13 to F24 go
        // on past vbKeyF12 up to 135.
        return vbKeyF1 + (key - Qt::Key_F1);
    }
    // Keypad operators are tested before the table, so keypad '+' gives 107 while the main '+'
    // falls through to the table's 187.
    if (keypad) {
        switch (key) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            return 109;
        case Qt::Key_Period:
            return 110;
        case Qt::Key_Slash:
            return 111;
        default:
            break;
        }
    }
    for (const KeyPair &pair : namedKeys) {
        if (pair.qtKey == key) {
            return pair.code;
        }
    }
    // Any key in none of the ranges nor the table, such as Key_unknown.
    return 0;
}

int shiftOf(Qt::KeyboardModifiers modifiers)
{
    // The bits add up: Shift with Ctrl gives 1 | 2 = 3; Meta adds nothing.
    int shift = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        shift |= vbShiftMask;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        shift |= vbCtrlMask;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        shift |= vbAltMask;
    }
    return shift;
}

int keyAsciiOf(const QKeyEvent *event)
{
    // These keys answer fixed codes whatever text the event carries.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vbKeyReturn;
    case Qt::Key_Backspace:
        return vbKeyBack;
    case Qt::Key_Escape:
        return vbKeyEscape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0; // Tab moves the focus; it types nothing
    default:
        break;
    }
    const QString text = event->text();
    // An Alt chord types nothing here, matching the hook that treats such keys as mnemonics.
    if (text.isEmpty() || event->modifiers().testFlag(Qt::AltModifier)) {
        return 0;
    }
    const QChar ch = text.at(0);
    if (ch.unicode() == 0x7f) {
        return 0; // Delete is a key, not a character
    }
    return ch.unicode();
}

std::unique_ptr<QKeyEvent> keyEventForAscii(int key)
{
    // No modifiers, so keyAsciiOf on the new event reads its text and is not stopped by Alt.
    const Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    switch (key) {
    case vbKeyBack:
        return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Backspace, modifiers, QStringLiteral("\b"));
    case vbKeyReturn:
        return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Return, modifiers, QStringLiteral("\r"));
    case vbKeyEscape:
        return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Escape, modifiers, QString(QChar(27)));
    default:
        break;
    }
    const QChar ch(static_cast<char16_t>(key));
    // The Qt key is the character's capital when that lies within ASCII: 'a' gives Key_A (65); 'é'
    // capitalises to a code above 0x7e and gets Key_unknown, while the text still carries 'é'.
    int qtKey = ch.toUpper().unicode();
    if (qtKey > 0x7e) {
        qtKey = Qt::Key_unknown;
    }
    return std::make_unique<QKeyEvent>(QEvent::KeyPress, qtKey, modifiers, QString(ch));
}

} // namespace ui
