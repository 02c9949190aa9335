// A database value as the adapter returns it: null, text, integer, decimal, date-time or Boolean.
// A decimal may be a quoted amount: money that a procedure's call text writes as text ('1500').
#pragma once

#include "platform/value/Money.h"

#include <QDateTime>
#include <QString>
#include <variant>

class Value
{
public:
    enum class Type { Null, Text, Integer, Decimal, DateTime, Boolean };

    Value() = default; // null
    Value(const QString &text)
        : m_data(text)
    { }
    Value(const char *text)
        : m_data(QString::fromUtf8(text))
    { }
    Value(qint64 number)
        : m_data(number)
    { }
    Value(int number)
        : m_data(qint64(number))
    { }
    Value(Money amount)
        : m_data(amount)
    { }
    Value(const QDateTime &when)
        : m_data(when)
    { }
    Value(bool flag)
        : m_data(flag)
    { }

    // An amount a procedure takes where its call text writes the amount as text ('1500'): the value
    // travels as Money (a decimal) and the call log renders it quoted.
    static Value quotedAmount(Money amount)
    {
        Value value;
        value.m_data = QuotedAmount {amount};
        return value;
    }

    Type type() const { return isQuotedAmount() ? Type::Decimal : Type(m_data.index()); }
    // A decimal the call text writes in quotes (quotedAmount).
    bool isQuotedAmount() const { return std::holds_alternative<QuotedAmount>(m_data); }
    bool isNull() const { return m_data.index() == 0; }

    // The text the original conversions give: a date its general date, a Boolean
    // "True"/"False", a number its plain text, null "".
    QString toString() const;
    // Numeric readings: text is read with Val; null and unreadable text give 0.
    qint64 toInteger() const;
    Money toMoney() const;
    double toDouble() const;
    // A date-time, or a text parsed as one (invalid QDateTime when it is none).
    QDateTime toDateTime() const;
    // Booleans; numbers are true when non-zero; text "True"/"1" (any case) is true.
    bool toBool() const;

    // Equal when they hold the same value; a quoted amount equals the same amount unquoted.
    bool operator==(const Value &other) const
    {
        if (isQuotedAmount() || other.isQuotedAmount()) {
            return type() == other.type() && toMoney() == other.toMoney();
        }
        return m_data == other.m_data;
    }

private:
    struct QuotedAmount
    {
        Money amount;
        friend bool operator==(QuotedAmount, QuotedAmount) = default;
    };

    // The quoted amount is an alternative of its own (not a flag beside the variant), so a value
    // stays as small as before.
    std::variant<std::monostate, QString, qint64, Money, QDateTime, bool, QuotedAmount> m_data;
};
