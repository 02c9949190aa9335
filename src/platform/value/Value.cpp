// Conversions of a database value to text, numbers, dates and Booleans.
#include "platform/value/Value.h"

#include "platform/value/Format.h"

#include <limits>
#include <stdexcept>

// Values are kept in lists of thousands (a result's rows), so the date-time alternative must not grow them.
static_assert(sizeof(Value) == 32);

namespace {

// The largest whole number whose millionths fit in qint64; integers are checked against it in both
// directions.
constexpr qint64 MaxWholeMoney = std::numeric_limits<qint64>::max() / Money::Scale;

// Joins the lambdas into one visitor; std::visit refuses to compile unless every alternative of
// the variant has a handler.
template<class... Handlers> struct Overloaded : Handlers...
{
    using Handlers::operator()...;
};

// A date-time as the original serial number: days since 12/30/1899, the time of day as the fraction.
Money serialOf(const QDateTime &when)
{
    if (!when.isValid()) {
        return Money();
    }
    const qint64 days = QDate(1899, 12, 30).daysTo(when.date());
    // Milliseconds of the day over a day's 86,400,000, rounded to six places: 06:00 is 21,600,000
    // ms, a fraction of 0.25, so 1899-12-29 06:00 gives -1.25.
    const Money dayFraction = Money::fromInteger(when.time().msecsSinceStartOfDay()).dividedBy(86400000);
    // Before the base date the fraction still counts forward in magnitude, as the serial form does.
    return days < 0 ? Money::fromInteger(days) - dayFraction : Money::fromInteger(days) + dayFraction;
}

} // namespace

QString Value::toString() const
{
    // Empty for no value, "True" or "False" for a flag, the general date for a date-time, and
    // plain number text for amounts.
    return std::visit(Overloaded {
                          [](std::monostate) { return QString(); },
                          [](const QString &text) { return text; },
                          [](qint64 number) { return QString::number(number); },
                          [](Money amount) { return amount.plainText(); },
                          [](QuotedAmount quoted) { return quoted.amount.plainText(); },
                          [](const QDateTime &when) { return format::generalDate(when); },
                          [](bool flag) { return flag ? QStringLiteral("True") : QStringLiteral("False"); },
                      },
                      m_data);
}

Money Value::toMoney() const
{
    // A text yields its leading number through format::val, 0 when it has none, and a date-time
    // yields its serial number.
    return std::visit(Overloaded {
                          [](std::monostate) { return Money(); },
                          [](const QString &text) { return format::val(text); },
                          [](qint64 number) {
                              if (number > MaxWholeMoney || number < -MaxWholeMoney) {
                                  throw std::overflow_error("Overflow");
                              }
                              return Money::fromInteger(number);
                          },
                          [](Money amount) { return amount; },
                          [](QuotedAmount quoted) { return quoted.amount; },
                          [](const QDateTime &when) { return serialOf(when); },
                          [](bool flag) { return Money::fromInteger(flag ? 1 : 0); },
                      },
                      m_data);
}

qint64 Value::toInteger() const
{
    // An integer is returned unchanged, even beyond the range of money; anything else is rounded
    // half away from zero, so 2.5 gives 3 and -2.5 gives -3.
    if (const auto *number = std::get_if<qint64>(&m_data)) {
        return *number;
    }
    return toMoney().rounded(0).micros() / Money::Scale;
}

double Value::toDouble() const
{
    // An integer converts directly and so avoids toMoney's range check.
    if (const auto *number = std::get_if<qint64>(&m_data)) {
        return double(*number);
    }
    return toMoney().toDouble();
}

QDateTime Value::toDateTime() const
{
    if (const auto *when = std::get_if<QDateTime>(&m_data)) {
        // Rebuilt from its date and time, so the result is local time whatever time spec was
        // stored.
        return when->isValid() ? QDateTime(when->date(), when->time()) : QDateTime();
    }
    if (const auto *text = std::get_if<QString>(&m_data)) {
        return format::parseDateTime(*text).value_or(QDateTime());
    }
    // Numbers and flags give an invalid date-time; they are not read as serial numbers.
    return QDateTime();
}

QDateTime Value::wallClock() const
{
    if (const auto *when = std::get_if<QDateTime>(&m_data)) {
        // Unlike toDateTime, a stored date-time is returned with its own time spec.
        return *when;
    }
    if (const auto *text = std::get_if<QString>(&m_data)) {
        if (const std::optional<QDateTime> when = format::parseDateTime(*text)) {
            return clock(when->date(), when->time());
        }
    }
    return QDateTime();
}

bool Value::toBool() const
{
    if (const auto *flag = std::get_if<bool>(&m_data)) {
        return *flag;
    }
    if (const auto *text = std::get_if<QString>(&m_data)) {
        // Only "true" in any case, or a number other than zero, is true: "False", "yes" and "0.00"
        // all give false, "2" gives true.
        const QString trimmed = text->trimmed();
        if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            return true;
        }
        const std::optional<Money> number = Money::parse(trimmed);
        return number && !number->isZero();
    }
    // A date-time is false even though toMoney would give it a nonzero serial number.
    if (std::holds_alternative<QDateTime>(m_data)) {
        return false;
    }
    return !toMoney().isZero();
}
