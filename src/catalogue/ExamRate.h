// Exam rates as the catalogue window takes them: the rate boxes' key filter and their number texts.
#pragma once

#include <QString>

class ExamRate
{
public:
    // A rate box's KeyPress: a character up to "9" passes unless it is a comma, a slash or an
    // apostrophe; any other character becomes a Backspace (8), which erases the one before the caret.
    static int filterKey(int keyAscii);
    // The numeric value of a rate text (its leading number, blanks inside ignored; 0 when there is
    // none) as the shortest decimal text: "1500.50" gives "1500.5", "0.00" and "" give "0".
    static QString numberText(const QString &text);
};
