// Exam rates as the catalogue window shows them: their number texts.
#pragma once

#include <QString>

class ExamRate
{
public:
    // The numeric value of a rate text (its leading number, blanks inside ignored; 0 when there is
    // none) as the shortest decimal text: "1500.50" gives "1500.5", "0.00" and "" give "0".
    static QString numberText(const QString &text);
};
