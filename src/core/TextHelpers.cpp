// Small text helpers of the windows.
#include "core/TextHelpers.h"

#include "platform/value/Format.h"

#include <QLineEdit>

QString TrimUpper(const QString &text)
{
    return text.trimmed().toUpper();
}

QString VarToText(const Value &value)
{
    // A text of only blanks counts as empty too, so a value of "   " gives "" and not its blanks.
    if (value.isNull() || value.toString().trimmed().isEmpty()) {
        return QString();
    }
    switch (value.type()) {
    case Value::Type::Integer:
        return QString::number(value.toInteger());
    case Value::Type::Decimal:
        // Decimals are read as Money and written by format::plain.
        return format::plain(value.toMoney());
    default:
        return value.toString();
    }
}

void SelectAllText(QLineEdit &textBox)
{
    // Selects from position 0 across the text's full length.
    textBox.setSelection(0, int(textBox.text().size()));
}
