// Reusable key rules of input controls: upper-case while typing, apostrophe to backquote, numeric
// characters only, Enter to the next field.
#pragma once

#include <QFlags>

class QWidget;

namespace ui {

enum class KeyRule {
    None = 0,
    UpperCase = 1, // every typed character in its upper-case form
    Backquote = 2, // an apostrophe becomes a backquote
    Numeric = 4, // characters from the blank upwards pass only when one of "1234567890.+-"
    EnterNext = 8, // Enter that the KeyPress handler leaves alone moves the focus to the next field
};
Q_DECLARE_FLAGS(KeyRules, KeyRule)
Q_DECLARE_OPERATORS_FOR_FLAGS(KeyRules)

// The character rules as functions of a KeyPress character code (0 swallows the key), for handlers
// and cell editors that apply them themselves.
int upperCaseKey(int keyAscii);
int backquoteKey(int keyAscii);
int numericKey(int keyAscii);
// UpperCase, Backquote and Numeric of rules applied in that order.
int applyKeyRules(KeyRules rules, int keyAscii);

// Moves the focus to the next enabled, visible control of from's window in tab order.
void focusNextField(QWidget *from);

} // namespace ui
