// Checks on text as a user entered it.
#pragma once

#include <QStringView>

class EnteredText
{
public:
    // True when the text holds nothing but blanks and invisible characters (line breaks, tabs,
    // zero-width spaces, byte-order marks and other format characters).
    static bool isBlank(QStringView text);
};
