// Printing values in their column's format.
#include "platform/report/ValueText.h"

#include "platform/value/Format.h"

namespace report {

QString columnText(const Value &value, ColumnFormat format)
{
    // A null value prints as empty text in every format.
    if (value.isNull()) {
        return {};
    }
    switch (format) {
    case ColumnFormat::Text:
        return value.toString();
    case ColumnFormat::Money:
        return format::money(value.toMoney());
    case ColumnFormat::Fixed2:
        return format::fixed2(value.toMoney());
    case ColumnFormat::Integer:
        return QString::number(value.toInteger());
    case ColumnFormat::Date:
    case ColumnFormat::DateTime:
    case ColumnFormat::Time: {
        const QDateTime when = value.wallClock();
        // When a date or time value has no valid wall-clock time, its own text is printed instead.
        if (!when.isValid()) {
            return value.toString();
        }
        if (format == ColumnFormat::Date) {
            return format::mmddyyyy(when.date());
        }
        if (format == ColumnFormat::Time) {
            return format::hhmmAMPM(when);
        }
        return format::mmddyyyy(when.date()) + QLatin1Char(' ') + format::hhmmAMPM(when);
    }
    }
    return value.toString();
}

QString parameterText(const ParameterField &field, const Value &value)
{
    // A date parameter whose text parses is printed through format::mmddyyyy. Any other value, or
    // one that fails to parse, is printed as its own text.
    if (field.isDate && !value.isNull()) {
        const std::optional<QDateTime> when = format::parseDateTime(value.toString().trimmed());
        if (when) {
            return format::mmddyyyy(when->date());
        }
    }
    return value.toString();
}

} // namespace report
