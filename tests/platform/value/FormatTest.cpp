// Number and date patterns, Val, and reading date texts back.
#include "platform/value/Format.h"

#include "Printers.h"

#include <gtest/gtest.h>

TEST(Format, FixedTwoDecimals)
{
    // fixed2 rounds half away from zero to two places and shows no thousands separator.
    const struct
    {
        const char *amount, *text;
    } cases[] = {
        {"0", "0.00"},
        {"1543.2125", "1543.21"},
        {"1543.215", "1543.22"},
        {"-1543.215", "-1543.22"},
        {"0.005", "0.01"},
        {"-0.005", "-0.01"},
        {"-0.004", "0.00"},
        {"-5", "-5.00"},
        {"1234567.8", "1234567.80"},
        {"999999999999.995", "1000000000000.00"},
    };
    // The sign follows the rounded value, so -0.004 rounds to zero and shows "0.00", not "-0.00";
    // 999999999999.995 carries up to 1000000000000.00.
    for (const auto &c : cases) {
        EXPECT_EQ(format::fixed2(money(c.amount)), QString::fromLatin1(c.text)) << c.amount;
    }
}

TEST(Format, ThousandsWithTwoDecimals)
{
    const struct
    {
        const char *amount, *text;
    } cases[] = {
        {"0", ".00"},
        {"0.004", ".00"},
        {"0.5", ".50"},
        {"-0.5", "-.50"},
        {"1", "1.00"},
        {"100", "100.00"},
        {"999.995", "1,000.00"},
        {"1234.5", "1,234.50"},
        {"-1234.5", "-1,234.50"},
        {"1000000", "1,000,000.00"},
        {"123456789012.345", "123,456,789,012.35"},
    };
    // thousands groups digits by threes and, unlike money, leaves out the zero before the point:
    // 0.5 shows as ".50" and -0.5 as "-.50", while 999.995 rounds up to 1,000.00.
    for (const auto &c : cases) {
        EXPECT_EQ(format::thousands(money(c.amount)), QString::fromLatin1(c.text)) << c.amount;
    }
}

TEST(Format, MoneyOnScreen)
{
    const struct
    {
        const char *amount, *text;
    } cases[] = {
        {"0", "0.00"},           {"0.004", "0.00"},    {"-0.5", "-0.50"},        {"620.5", "620.50"},
        {"999.995", "1,000.00"}, {"4375", "4,375.00"}, {"-1234.5", "-1,234.50"}, {"16202299.99", "16,202,299.99"},
    };
    // money keeps the zero before the point ("-0.50") and groups thousands, so 16202299.99 becomes
    // 16,202,299.99.
    for (const auto &c : cases) {
        EXPECT_EQ(format::money(money(c.amount)), QString::fromLatin1(c.text)) << c.amount;
    }
}

TEST(Format, PlainNumberText)
{
    // plain drops trailing zeros and the point, and keeps every decimal of an exact product:
    // 1234.57 × 1.25 = 1543.2125.
    EXPECT_EQ(format::plain(money("1500.00")), "1500");
    EXPECT_EQ(format::plain(money("2.50")), "2.5");
    EXPECT_EQ(format::plain(money("1234.57").times(money("1.25"))), "1543.2125");
}

TEST(Format, ValReadsTheLeadingNumber)
{
    const struct
    {
        const char *text;
        qint64 micros;
    } cases[] = {
        {"12abc", 12000000},
        {"", 0},
        {"1,500", 1000000},
        {"  -3.5kg", -3500000},
        {"+4", 4000000},
        {".5", 500000},
        {"-.25", -250000},
        {"1.2.3", 1200000},
        {"1 2", 12000000},
        {"- 5", -5000000},
        {"\t7\n", 7000000},
        {"abc", 0},
        {"--5", 0},
        {"-", 0},
        {"1500.00", 1500000000},
        {"0.1234565", 123457},
        {"-0.1234565", -123457},
        {"0.1234564999", 123456},
        {"1e3", 1000000},
        {"12-3", 12000000},
        {"9223372036854.775807", std::numeric_limits<qint64>::max()},
    };
    // val reads from the start and stops at the first character that can't continue the number.
    // Blanks are skipped even between sign and digits or among digits ("1 2" gives 12), a comma
    // ends the number ("1,500" gives 1), an exponent is not read ("1e3" gives 1), and text with no
    // number gives 0. Digits past the sixth decimal round half away from zero: 0.1234565 gives
    // 0.123457.
    for (const auto &c : cases) {
        EXPECT_EQ(format::val(QString::fromLatin1(c.text)).micros(), c.micros) << '"' << c.text << '"';
    }
    // A number beyond the range of money is an error, never read as the largest amount.
    for (const char *beyond : {"99999999999999999999", "-99999999999999999999", "9223372036854.775808"}) {
        // The first two texts have twenty digits; the third is one millionth above the largest
        // qint64 count of millionths.
        EXPECT_THROW(format::val(QString::fromLatin1(beyond)), std::overflow_error) << beyond;
    }
}

namespace {

// Holds one date-time with its expected text in each pattern; the pattern test and the parse round
// trip both use these rows.
struct DatePatterns
{
    QDateTime when;
    const char *mmddyyyy, *yyyymmdd, *mmddyy, *mmddyyyyhhmm, *ampm, *hhmmAMPM, *shortDate, *longTime, *generalDate;
};

// Builds a local QDateTime from its parts, seconds included.
QDateTime at(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

const DatePatterns dateCases[] = {
    {at(2026, 12, 5, 14, 7, 9), "12/05/2026", "2026/12/05", "12/05/26", "12/05/2026 14:07", "12/05/2026 02:07:09 PM",
     "02:07PM", "12/5/2026", "2:07:09 PM", "12/5/2026 2:07:09 PM"},
    {at(2026, 1, 2, 0, 0, 0), "01/02/2026", "2026/01/02", "01/02/26", "01/02/2026 00:00", "01/02/2026 12:00:00 AM",
     "12:00AM", "1/2/2026", "12:00:00 AM", "1/2/2026"},
    {at(2026, 3, 4, 12, 0, 0), "03/04/2026", "2026/03/04", "03/04/26", "03/04/2026 12:00", "03/04/2026 12:00:00 PM",
     "12:00PM", "3/4/2026", "12:00:00 PM", "3/4/2026 12:00:00 PM"},
    {at(2026, 7, 8, 0, 30, 5), "07/08/2026", "2026/07/08", "07/08/26", "07/08/2026 00:30", "07/08/2026 12:30:05 AM",
     "12:30AM", "7/8/2026", "12:30:05 AM", "7/8/2026 12:30:05 AM"},
    {at(2026, 7, 8, 12, 59, 59), "07/08/2026", "2026/07/08", "07/08/26", "07/08/2026 12:59", "07/08/2026 12:59:59 PM",
     "12:59PM", "7/8/2026", "12:59:59 PM", "7/8/2026 12:59:59 PM"},
    {at(1999, 10, 31, 23, 59, 59), "10/31/1999", "1999/10/31", "10/31/99", "10/31/1999 23:59", "10/31/1999 11:59:59 PM",
     "11:59PM", "10/31/1999", "11:59:59 PM", "10/31/1999 11:59:59 PM"},
    {at(2009, 6, 16, 9, 5, 0), "06/16/2009", "2009/06/16", "06/16/09", "06/16/2009 09:05", "06/16/2009 09:05:00 AM",
     "09:05AM", "6/16/2009", "9:05:00 AM", "6/16/2009 9:05:00 AM"},
    // A time of day alone sits on the base date and shows only its time, midnight included.
    {at(1899, 12, 30, 14, 7, 9), "12/30/1899", "1899/12/30", "12/30/99", "12/30/1899 14:07", "12/30/1899 02:07:09 PM",
     "02:07PM", "12/30/1899", "2:07:09 PM", "2:07:09 PM"},
    {at(1899, 12, 30, 0, 0, 0), "12/30/1899", "1899/12/30", "12/30/99", "12/30/1899 00:00", "12/30/1899 12:00:00 AM",
     "12:00AM", "12/30/1899", "12:00:00 AM", "12:00:00 AM"},
};

} // namespace

TEST(Format, DatePatterns)
{
    // The short date pattern is M/d/yyyy, which is why the short dates show no leading zeros.
    EXPECT_EQ(format::shortDatePattern(), "M/d/yyyy");
    for (const auto &c : dateCases) {
        SCOPED_TRACE(c.when.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(format::mmddyyyy(c.when.date()), c.mmddyyyy);
        EXPECT_EQ(format::yyyymmdd(c.when.date()), c.yyyymmdd);
        EXPECT_EQ(format::mmddyy(c.when.date()), c.mmddyy);
        EXPECT_EQ(format::mmddyyyyhhmm(c.when), c.mmddyyyyhhmm);
        // The 12-hour patterns show hour 0 as 12 AM and hour 12 as 12 PM, as the midnight, noon
        // and 00:30 rows check.
        EXPECT_EQ(format::mmddyyyyhhmmssAMPM(c.when), c.ampm);
        EXPECT_EQ(format::hhmmAMPM(c.when), c.hhmmAMPM);
        EXPECT_EQ(format::shortDate(c.when.date()), c.shortDate);
        EXPECT_EQ(format::longTime(c.when.time()), c.longTime);
        // generalDate leaves out a midnight time, so 2026-01-02 00:00 shows only "1/2/2026"; on
        // the base date 12/30/1899 it shows only the time, and midnight there shows as "12:00:00
        // AM".
        EXPECT_EQ(format::generalDate(c.when), c.generalDate);
    }
    // An invalid date-time gives empty hh:mm AM/PM text.
    EXPECT_EQ(format::hhmmAMPM(QDateTime()), QString());
}

// The date texts written by hand are those of their patterns, at the edges of the clock and the calendar.
TEST(Format, HandWrittenDateTextsAreThoseOfTheirPatterns)
{
    // The cases reach the years 999, 9999 and 12345 and an invalid QDateTime, and at each one the
    // hand-written texts must match Qt's own toString of the same pattern.
    for (const QDateTime &when : {at(2026, 12, 5, 14, 7, 9), at(2026, 1, 2, 0, 0, 0), at(2026, 3, 4, 12, 0, 0),
                                  at(2026, 7, 8, 23, 59, 59), at(2026, 7, 8, 11, 59, 59), at(999, 2, 3, 1, 2, 3),
                                  at(9999, 12, 31, 13, 0, 0), at(12345, 1, 1, 0, 0, 0), QDateTime()}) {
        EXPECT_EQ(format::mmddyyyyhhmmssAMPM(when), when.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")));
        EXPECT_EQ(format::yyyymmddhhmmss(when), when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
}

TEST(Format, InvalidDatesGiveEmptyText)
{
    EXPECT_EQ(format::mmddyyyy(QDate()), "");
    EXPECT_EQ(format::shortDate(QDate()), "");
    EXPECT_EQ(format::mmddyyyyhhmmssAMPM(QDateTime()), "");
    EXPECT_EQ(format::generalDate(QDateTime()), "");
    EXPECT_EQ(format::longTime(QTime()), "");
}

TEST(Format, ParsesEveryDateTextItWrites)
{
    for (const auto &c : dateCases) {
        SCOPED_TRACE(c.when.toString(Qt::ISODate).toStdString());
        for (const QString &text :
             {format::generalDate(c.when), format::mmddyyyyhhmmssAMPM(c.when), c.when.toString(Qt::ISODate)}) {
            // Each full date-time text, whether from generalDate, the AM/PM pattern or ISO form,
            // parses back to the same moment, the time of day on the base date included.
            EXPECT_EQ(format::parseDateTime(text), c.when) << text.toStdString();
        }
        // Date-only texts parse to midnight of that date.
        const QDateTime midnight(c.when.date(), QTime(0, 0));
        for (const QString &text :
             {format::shortDate(c.when.date()), format::mmddyyyy(c.when.date()), format::yyyymmdd(c.when.date())}) {
            EXPECT_EQ(format::parseDateTime(text), midnight) << text.toStdString();
        }
    }
}

TEST(Format, ParsesOtherDateTextsAndRejectsTheRest)
{
    const struct
    {
        const char *text;
        QDateTime when;
    } cases[] = {
        {"12/05/2026 14:07", at(2026, 12, 5, 14, 7, 0)},
        {"12/05/2026 02:07PM", at(2026, 12, 5, 14, 7, 0)},
        {"12/5/2026 2:07:09 pm", at(2026, 12, 5, 14, 7, 9)},
        {"  12/05/26  ", at(2026, 12, 5, 0, 0, 0)},
        {"12/05/29", at(2029, 12, 5, 0, 0, 0)},
        {"12/05/30", at(1930, 12, 5, 0, 0, 0)},
        {"2026-12-05 14:07:09", at(2026, 12, 5, 14, 7, 9)},
        {"2026-12-05T14:07:09.250", QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9, 250))},
        {"2026-12-05", at(2026, 12, 5, 0, 0, 0)},
        {"14:07", at(1899, 12, 30, 14, 7, 0)},
        {"2024/02/29", at(2024, 2, 29, 0, 0, 0)},
    };
    // Two-digit years up to 29 fall in the 2000s and from 30 in the 1900s, a time alone lands on
    // 12/30/1899, AM and PM may be lowercase, and ISO text may carry milliseconds.
    for (const auto &c : cases) {
        EXPECT_EQ(format::parseDateTime(QString::fromLatin1(c.text)), c.when) << c.text;
    }
    for (const char *bad :
         {"", "abc", "13/01/2026", "02/30/2026", "12/05/2026 25:00", "12/05/2026 13:00 PM", "12/05/2026 0:30 AM",
          "12/05/2026 12:60", "2023/02/29", "12/05/202", "12/05", "2026-12-05 14:07 extra", "1/2/3/4"}) {
        // Refused: an out-of-range month, day, hour or minute, February 29 outside a leap year, an
        // hour above 12 or of 0 with AM or PM, a three-digit year, a missing year, trailing words
        // and too many parts.
        EXPECT_FALSE(format::parseDateTime(QString::fromLatin1(bad)).has_value()) << bad;
    }
}
