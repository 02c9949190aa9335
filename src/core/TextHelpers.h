// Small text helpers of the windows: trimmed upper case, a value as text, a box's whole text selected.
#pragma once

#include "platform/value/Value.h"

#include <QString>

class QLineEdit;

// The text without leading and trailing blanks, in upper case.
QString TrimUpper(const QString &text);

// A value as text: "" for null or a blank text, a number in its invariant plain form, anything else
// as its text unchanged.
QString VarToText(const Value &value);

// Selects the whole text of a text box.
void SelectAllText(QLineEdit &textBox);
