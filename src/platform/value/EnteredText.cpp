// Checks on text as a user entered it.
#include "platform/value/EnteredText.h"

#include <QChar>

// An empty view passes because the loop never runs; any one character that is neither whitespace
// nor a format, control or separator character, such as a letter, digit or punctuation mark, makes
// the text not blank.
bool EnteredText::isBlank(QStringView text)
{
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        const bool invisible = c.isSpace() || category == QChar::Other_Format || category == QChar::Other_Control
            || category == QChar::Separator_Space || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph;
        if (!invisible) {
            return false;
        }
    }
    return true;
}
