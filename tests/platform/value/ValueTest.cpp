// Value: the texts, numbers, dates and Booleans a database value reads as.
#include "platform/value/Value.h"

#include "Printers.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A fixed local date-time with a nonzero time of day, so its text shows both date and time; the
// text, date and Boolean tables reuse it.
const QDateTime afternoon(QDate(2026, 12, 5), QTime(14, 7, 9));

} // namespace

// Money drops trailing zeros, so "1500.00" reads "1500" and "2.50" reads "2.5". A date-time at
// midnight shows only its date, and a null or an invalid date-time reads as empty text.
TEST(Value, TextFollowsTheOriginalConversions)
{
    const struct
    {
        Value value;
        const char *text;
    } cases[] = {
        {Value(), ""},
        {Value("  as typed "), "  as typed "},
        {Value(42), "42"},
        {Value(qint64(-9000000000)), "-9000000000"},
        {Value(money("1500.00")), "1500"},
        {Value(money("2.50")), "2.5"},
        {Value(money("-0.25")), "-0.25"},
        {Value(afternoon), "12/5/2026 2:07:09 PM"},
        {Value(QDateTime(QDate(2026, 12, 5), QTime(0, 0))), "12/5/2026"},
        {Value(QDateTime()), ""},
        {Value(true), "True"},
        {Value(false), "False"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.value.toString(), c.text) << c.text;
    }
}

// A text reads as a number from its leading numeric part: "12abc" gives 12, "1,500" stops at the
// comma and gives 1, and "none" gives 0. Whole readings round halves away from zero, so 3.5 gives
// 4 and -2.5 gives -3. A date reads as its day count from 1899-12-30 with the time as a fraction:
// 18:00 that day is 0.75, which rounds to 1, and 06:00 the day before is -1.25.
TEST(Value, NumericReadings)
{
    const struct
    {
        Value value;
        qint64 integer;
        const char *amount;
    } cases[] = {
        {Value(), 0, "0"},
        {Value("12abc"), 12, "12"},
        {Value("1,500"), 1, "1"},
        {Value(" 3.5 "), 4, "3.5"},
        {Value("-2.5"), -3, "-2.5"},
        {Value("none"), 0, "0"},
        {Value(7), 7, "7"},
        {Value(money("1543.2125")), 1543, "1543.2125"},
        {Value(true), 1, "1"},
        {Value(false), 0, "0"},
        {Value(QDateTime(QDate(1900, 1, 1), QTime(0, 0))), 2, "2"},
        {Value(QDateTime(QDate(1899, 12, 30), QTime(18, 0))), 1, "0.75"},
        {Value(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1, "-1.25"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(c.value.toInteger(), c.integer);
        EXPECT_EQ(c.value.toMoney(), money(c.amount));
        EXPECT_DOUBLE_EQ(c.value.toDouble(), money(c.amount).toDouble());
    }
    // An integer beyond money's range stays whole; reading it as money is reported.
    EXPECT_EQ(Value(qint64(9007199254740993)).toInteger(), 9007199254740993);
    EXPECT_THROW(Value(qint64(9007199254740993)).toMoney(), std::overflow_error);
}

TEST(Value, DateReadings)
{
    EXPECT_EQ(Value(afternoon).toDateTime(), afternoon);
    // A US-style text with AM/PM and an ISO-style text with a 24-hour clock both read back as the
    // same local date-time.
    EXPECT_EQ(Value("12/05/2026 02:07:09 PM").toDateTime(), afternoon);
    EXPECT_EQ(Value("2026-12-05 14:07:09").toDateTime(), afternoon);
    EXPECT_FALSE(Value("garbage").toDateTime().isValid());
    EXPECT_FALSE(Value().toDateTime().isValid());
    // A plain integer is not read as a date serial, although a date value does read as a number.
    EXPECT_FALSE(Value(20261205).toDateTime().isValid());
}

// A date-time value keeps the date and time of day it was given: every reading (local date-time, date,
// text, serial number) and equality work from that wall clock, at the ends of a day and of the range.
TEST(Value, DateTimesKeepTheirWallClock)
{
    // A date of 1899-12-30 prints only its time of day, and midnight prints only its date.
    // 1753-01-01 and 9999-12-31 are the ends of the range checked.
    const struct
    {
        QDate date;
        QTime time;
        const char *text;
    } cases[] = {
        {QDate(2026, 12, 5), QTime(0, 0), "12/5/2026"},
        {QDate(2026, 12, 5), QTime(0, 0, 1), "12/5/2026 12:00:01 AM"},
        {QDate(2026, 12, 31), QTime(23, 59, 59, 999), "12/31/2026 11:59:59 PM"},
        {QDate(2024, 2, 29), QTime(12, 0), "2/29/2024 12:00:00 PM"},
        {QDate(1899, 12, 30), QTime(8, 30), "8:30:00 AM"},
        {QDate(1753, 1, 1), QTime(0, 0), "1/1/1753"},
        {QDate(9999, 12, 31), QTime(23, 59, 59), "12/31/9999 11:59:59 PM"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QDateTime local(c.date, c.time);
        const Value value(c.date, c.time);
        EXPECT_EQ(value, Value(local));
        EXPECT_EQ(value.type(), Value::Type::DateTime);
        EXPECT_EQ(value.toDateTime(), local);
        // toDateTime gives local time, so the wall clock the value was built from comes back
        // unchanged.
        EXPECT_EQ(value.toDateTime().timeSpec(), Qt::LocalTime);
        EXPECT_EQ(value.toDate(), c.date);
        EXPECT_EQ(value.wallClock().date(), c.date);
        EXPECT_EQ(value.wallClock().time(), c.time);
        EXPECT_EQ(value.toString(), c.text);
        // Equality notices a single millisecond and a single day, so it does not compare at a
        // coarser grain.
        EXPECT_FALSE(value == Value(c.date, c.time.addMSecs(1)));
        EXPECT_FALSE(value == Value(c.date.addDays(1), c.time));
    }
    // Texts read as dates the same way; what is no date-time gives invalid readings.
    EXPECT_EQ(Value("12/05/2026 02:07:09 PM").toDate(), QDate(2026, 12, 5));
    EXPECT_EQ(Value("12/05/2026 02:07:09 PM").wallClock().time(), QTime(14, 7, 9));
    for (const Value &none :
         {Value(), Value("garbage"), Value(20261205), Value(QDateTime()), Value(QDate(), QTime())}) {
        EXPECT_FALSE(none.toDate().isValid());
        EXPECT_FALSE(none.wallClock().isValid());
        EXPECT_FALSE(none.toDateTime().isValid());
    }
    // An invalid date-time is equal to any other invalid one, however it was built.
    EXPECT_EQ(Value(QDateTime()), Value(QDate(), QTime()));
}

// Text is trimmed and compared without case, so " true " and "TRUE" are true, as are "1" and "-1",
// while "yes" is false. Numbers and money are true when nonzero, so 0.5 is true. A null and a
// date-time are false.
TEST(Value, BooleanReadings)
{
    const struct
    {
        Value value;
        bool flag;
    } cases[] = {
        {Value(true), true},       {Value(false), false},       {Value("True"), true},   {Value(" true "), true},
        {Value("TRUE"), true},     {Value("1"), true},          {Value("-1"), true},     {Value("0"), false},
        {Value("False"), false},   {Value(""), false},          {Value("yes"), false},   {Value(0), false},
        {Value(2), true},          {Value(money("0.5")), true}, {Value(Money()), false}, {Value(), false},
        {Value(afternoon), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.value.toBool(), c.flag) << c.value.toString().toStdString();
    }
}

// Equality needs the same type. int and qint64 count as one integer type, and money compares by
// amount, so 1.50 equals 1.5. Text "1", integer 1 and money 1 are all unequal to each other.
TEST(Value, EqualityComparesTypeAndContent)
{
    EXPECT_EQ(Value(1), Value(qint64(1)));
    EXPECT_EQ(Value(money("1.50")), Value(money("1.5")));
    EXPECT_FALSE(Value("1") == Value(1));
    EXPECT_FALSE(Value(1) == Value(money("1")));
    EXPECT_EQ(Value(), Value());
    EXPECT_EQ(Value().type(), Value::Type::Null);
    EXPECT_EQ(Value(afternoon).type(), Value::Type::DateTime);
}
