// Exam rates as the catalogue window shows them.
#include "catalogue/ExamRate.h"

#include "platform/value/Format.h"

QString ExamRate::numberText(const QString &text)
{
    return format::val(text).plainText();
}
