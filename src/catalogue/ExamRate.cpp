// Exam rates as the catalogue window takes them.
#include "catalogue/ExamRate.h"

#include "platform/ui/KeyCodes.h"
#include "platform/value/Format.h"

int ExamRate::filterKey(int keyAscii)
{
    const bool passes = keyAscii <= '9' && keyAscii != ',' && keyAscii != '/' && keyAscii != '\'';
    return passes ? keyAscii : ui::vbKeyBack;
}

QString ExamRate::numberText(const QString &text)
{
    return format::val(text).plainText();
}
