// A database value as the adapter returns it: null, text, integer, decimal, date-time or Boolean.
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

    Type type() const { return Type(m_data.index()); }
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

    bool operator==(const Value &other) const { return m_data == other.m_data; }

private:
    std::variant<std::monostate, QString, qint64, Money, QDateTime, bool> m_data;
};
