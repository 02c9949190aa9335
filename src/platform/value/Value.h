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
    Value(QString &&text)
        : m_data(std::move(text))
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
    // Keeps the date-time's date and time of day as its clock shows them (see m_data).
    Value(const QDateTime &when)
        : m_data(when.isValid() ? clock(when.date(), when.time()) : QDateTime())
    { }
    // A date-time given as its date and time of day, as the database stores it.
    Value(QDate date, QTime time)
        : m_data(date.isValid() && time.isValid() ? clock(date, time) : QDateTime())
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
    // A date-time in local time, or a text parsed as one (invalid QDateTime when it is none). Building a
    // local date-time looks up the zone's offset; toDate and wallClock do not.
    QDateTime toDateTime() const;
    // The date of toDateTime(), read without building a local date-time (invalid when none).
    QDate toDate() const { return wallClock().date(); }
    // The date and time of day of toDateTime() held in a QDateTime of Qt::UTC, which costs no zone
    // look-up: for reading its date and time and formatting them, never for comparing it with a local
    // date-time or converting it between zones (invalid when none).
    QDateTime wallClock() const;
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

    static QDateTime clock(QDate date, QTime time) { return QDateTime(date, time, Qt::UTC); }

    // The quoted amount is an alternative of its own (not a flag beside the variant), so a value
    // stays as small as before. A date-time is held as its wall clock, a QDateTime of Qt::UTC (or an
    // invalid one): stored date-times are local wall-clock times, and a local QDateTime would ask the
    // C library for the zone's offset on every value read. Equality and order are those of the wall
    // clock.
    std::variant<std::monostate, QString, qint64, Money, QDateTime, bool, QuotedAmount> m_data;
};
// Each alternative moves by its bytes, so a list of values (a result's every field) grows by moving its
// storage rather than each value.
Q_DECLARE_TYPEINFO(Value, Q_RELOCATABLE_TYPE);
