// Reusable key rules of input controls: upper-case while typing, apostrophe to backquote, numeric
// characters only, Enter to the next field.
#pragma once

#include <QFlags>
#include <QString>
#include <functional>

class QWidget;

namespace ui {

enum class KeyRule {
    None = 0,
    UpperCase = 1, // every typed character in its upper-case form
    Backquote = 2, // an apostrophe becomes a backquote
    Numeric = 4, // characters from the blank upwards pass only when one of "1234567890.+-"
    EnterNext = 8, // Enter that the KeyPress handler leaves alone moves the focus to the next field
    Amount = 16, // characters from the blank upwards pass only when one of "1234567890.,"
};
Q_DECLARE_FLAGS(KeyRules, KeyRule)
Q_DECLARE_OPERATORS_FOR_FLAGS(KeyRules)

// The character rules as functions of a KeyPress character code (0 swallows the key), for handlers
// and cell editors that apply them themselves.
int upperCaseKey(int keyAscii);
int backquoteKey(int keyAscii);
int numericKey(int keyAscii);
int amountKey(int keyAscii);
// UpperCase, Backquote, Numeric and Amount of rules applied in that order.
int applyKeyRules(KeyRules rules, int keyAscii);

// Whether a box refuses a character, typed or pasted: a control character (C0 or DEL), and in a
// single-line box an invisible format character (Unicode's Cf: a zero-width space, U+180E, a
// direction mark), which a reader cannot see and a search or key would silently carry. A multi-line
// box takes line breaks and format characters (free text pasted from documents holds them).
bool refusesCharacter(char32_t c, bool multiLine);

// Text that arrives at once (pasted or dropped) as the same keys typed one by one would leave it:
// each character from the blank upwards goes through the rules and then keyPress; a character they
// swallow (0) is left out and a Backspace (8) takes back the character before it. Line breaks and
// the other characters refusesCharacter names are left out, or kept as line breaks when keepLineBreaks
// (a multi-line box).
QString typedForm(const QString &text, KeyRules rules, const std::function<void(int &keyAscii)> &keyPress,
                  bool keepLineBreaks = false);

// Moves the focus to the next enabled, visible control of from's window in tab order.
void focusNextField(QWidget *from);

} // namespace ui
