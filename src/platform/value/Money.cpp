// Exact decimal money: parsing, rounding, products, quotients and plain text.
#include "platform/value/Money.h"

#include <limits>
#include <stdexcept>

namespace {

using Wide = __int128;

// The qint64 range held in the wide type, so a product of two qint64 values can be compared
// against it before it is narrowed.
constexpr Wide MaxMicros = std::numeric_limits<qint64>::max();
constexpr Wide MinMicros = std::numeric_limits<qint64>::min();

[[noreturn]] void overflow()
{
    throw std::overflow_error("Overflow: the amount is too large.");
}

Money checked(Wide micros)
{
    if (micros > MaxMicros || micros < MinMicros) {
        overflow();
    }
    return Money::fromMicros(qint64(micros));
}

// numerator / denominator, rounded half away from zero.
Wide roundedQuotient(Wide numerator, Wide denominator)
{
    if (denominator == 0) {
        throw std::domain_error("Division by zero");
    }
    // Division truncates toward zero; stepping one away from zero when twice the remainder reaches
    // the divisor rounds halves outward: 7/2 gives 4 and -7/2 gives -4.
    Wide quotient = numerator / denominator;
    const Wide remainder = numerator % denominator;
    const Wide absRemainder = remainder < 0 ? -remainder : remainder;
    const Wide absDenominator = denominator < 0 ? -denominator : denominator;
    if (2 * absRemainder >= absDenominator) {
        quotient += ((numerator < 0) != (denominator < 0)) ? -1 : 1;
    }
    return quotient;
}

Wide powerOfTen(int exponent)
{
    // Called here only with exponents 0 to 6; zero gives 1.
    Wide result = 1;
    for (int i = 0; i < exponent; ++i) {
        result *= 10;
    }
    return result;
}

} // namespace

Money Money::checkedResult(bool overflowed, Money result)
{
    if (overflowed) {
        overflow();
    }
    return result;
}

std::optional<Money> Money::parse(QStringView text)
{
    const QStringView s = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    // A comma is taken only right after a digit, and the whole part must end on a digit, so ",1",
    // "1,,2" and "1," are refused; "", "." and "-" are refused as having no digits.
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
        negative = s[i] == u'-';
        ++i;
    }
    Wide units = 0;
    int digits = 0;
    bool lastWasDigit = false;
    for (; i < s.size() && s[i] != u'.'; ++i) {
        const QChar c = s[i];
        if (c.isDigit() && c.unicode() < 128) {
            units = units * 10 + (c.unicode() - u'0');
            // Stops as soon as the whole part exceeds the largest one that fits, so a long run of
            // digits cannot grow the wide value unchecked.
            if (units > MaxMicros / Scale + 1) {
                return std::nullopt;
            }
            ++digits;
            lastWasDigit = true;
        } else if (c == u',' && lastWasDigit) {
            lastWasDigit = false; // a separator sits between digits only
        } else {
            return std::nullopt;
        }
    }
    if (digits > 0 && !lastWasDigit) {
        return std::nullopt; // trailing separator
    }
    Wide fraction = 0;
    int decimals = 0;
    if (i < s.size()) {
        for (++i; i < s.size(); ++i) {
            const QChar c = s[i];
            // A seventh decimal is refused, not rounded.
            if (!c.isDigit() || c.unicode() >= 128 || decimals == 6) {
                return std::nullopt;
            }
            fraction = fraction * 10 + (c.unicode() - u'0');
            ++decimals;
        }
    }
    if (digits + decimals == 0) {
        return std::nullopt;
    }
    // "1.25" gives units 1 and fraction 25 over two decimals: 1,000,000 + 25 x 10,000 = 1,250,000
    // millionths.
    Wide micros = units * Scale + fraction * powerOfTen(6 - decimals);
    if (negative) {
        micros = -micros;
    }
    if (micros > MaxMicros || micros < MinMicros) {
        return std::nullopt;
    }
    return fromMicros(qint64(micros));
}

Money Money::times(Money factor) const
{
    return checked(roundedQuotient(Wide(m_micros) * factor.m_micros, Scale));
}

Money Money::dividedBy(Money divisor) const
{
    // Scaling the dividend keeps the quotient in millionths: 10 / 4 is 10,000,000 x 1,000,000 /
    // 4,000,000 = 2,500,000, that is 2.5.
    return checked(roundedQuotient(Wide(m_micros) * Scale, divisor.m_micros));
}

Money Money::dividedBy(qint64 divisor) const
{
    return checked(roundedQuotient(m_micros, divisor));
}

Money Money::rounded(int places) const
{
    // Places outside 0 to 6 are clamped; for two places the step is 10,000, so 1.234567 becomes
    // 123 steps, that is 1.23.
    const Wide step = powerOfTen(6 - qBound(0, places, 6));
    return checked(roundedQuotient(m_micros, step) * step);
}

QString Money::plainText() const
{
    const Wide magnitude = m_micros < 0 ? -Wide(m_micros) : Wide(m_micros);
    QString text = QString::number(quint64(magnitude / Scale));
    const quint64 fraction = quint64(magnitude % Scale);
    if (fraction != 0) {
        // Padded to six digits before the zeros are chopped: 50,000 millionths becomes "050000"
        // and then "05", so 1.05 prints as "1.05".
        QString decimals = QStringLiteral("%1").arg(fraction, 6, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0'))) {
            decimals.chop(1);
        }
        text += QLatin1Char('.') + decimals;
    }
    return m_micros < 0 ? QLatin1Char('-') + text : text;
}
