// Exact decimal money: an int64 count of millionths, never binary floating point.
#pragma once

#include <QString>
#include <QStringView>
#include <compare>
#include <optional>

class Money
{
public:
    static constexpr qint64 Scale = 1000000; // six decimal places

    constexpr Money() = default;
    static constexpr Money fromMicros(qint64 micros)
    {
        Money m;
        m.m_micros = micros;
        return m;
    }
    static Money fromInteger(qint64 units) { return fromMicros(1) * units * Scale; }
    // Parses "1234.5", "-0.25", "1,234.57", " 12 "; nullopt for anything else or more than six decimals.
    static std::optional<Money> parse(QStringView text);

    constexpr qint64 micros() const { return m_micros; }
    constexpr bool isZero() const { return m_micros == 0; }

    // Sums, differences and products never wrap or saturate: a result beyond the range of money
    // throws std::overflow_error.
    Money operator+(Money o) const
    {
        Money sum;
        return checkedResult(__builtin_add_overflow(m_micros, o.m_micros, &sum.m_micros), sum);
    }
    Money operator-(Money o) const
    {
        Money difference;
        return checkedResult(__builtin_sub_overflow(m_micros, o.m_micros, &difference.m_micros), difference);
    }
    Money operator-() const { return Money() - *this; }
    Money &operator+=(Money o) { return *this = *this + o; }
    Money &operator-=(Money o) { return *this = *this - o; }
    Money operator*(qint64 quantity) const
    {
        Money product;
        return checkedResult(__builtin_mul_overflow(m_micros, quantity, &product.m_micros), product);
    }
    // Exact product of two decimals, rounded half away from zero to six places
    // (1234.57 x 1.25 = 1543.2125).
    Money times(Money factor) const;
    // Quotient rounded half away from zero to six places; divisor must not be zero.
    Money dividedBy(Money divisor) const;
    Money dividedBy(qint64 divisor) const;
    // Rounded half away from zero to the given number of decimals (0..6).
    Money rounded(int places) const;

    // Plain number text: no thousands separator, no trailing zeros ("1500", "2.5", "1543.2125").
    QString plainText() const;
    double toDouble() const { return double(m_micros) / Scale; }

    friend constexpr auto operator<=>(Money, Money) = default;

private:
    // Throws std::overflow_error when overflowed, otherwise gives result.
    static Money checkedResult(bool overflowed, Money result);

    qint64 m_micros = 0;
};
