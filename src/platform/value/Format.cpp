// Number and date texts in the fixed patterns and the workstation's own forms.
#include "platform/value/Format.h"

#include <QLocale>
#include <QRegularExpression>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>

namespace format {

namespace {

// Sign, whole part with an optional thousands separator, and two decimals.
enum class Grouping { None, NoLeadingZero, LeadingZero };

// Rounds to cents first, then splits the magnitude into whole units and hundredths and writes them
// from the right; for example -1234.5 with LeadingZero gives units 1234 and hundredths 50, written
// "50", ".", "432", ",", "1", "-", which reads "-1,234.50".
QString twoDecimals(Money amount, Grouping grouping)
{
    const Money cents = amount.rounded(2);
    const bool negative = cents.micros() < 0;
    // Done in unsigned arithmetic so that the most negative count of millionths, which has no
    // positive qint64 counterpart, still yields its magnitude.
    const quint64 magnitude = negative ? quint64(0) - quint64(cents.micros()) : quint64(cents.micros());
    quint64 units = magnitude / Money::Scale;
    // After rounding to two places the millionths below one unit are a multiple of 10,000, so this
    // gives 0 to 99.
    const quint64 hundredths = magnitude % Money::Scale / 10000;
    // Written from the right into one buffer: amounts are printed for every line of a report.
    char16_t text[32];
    // The largest magnitude has 13 whole digits, so with four separators, the sign, the point and
    // two decimals at most 21 of the 32 places are used.
    char16_t *at = std::end(text);
    *--at = char16_t(u'0' + hundredths % 10);
    *--at = char16_t(u'0' + hundredths / 10);
    *--at = u'.';
    // NoLeadingZero writes no whole part at all when it is zero, so 0.05 shows ".05" and zero
    // ".00"; the other groupings enter the loop, which writes a digit before it tests for zero and
    // so always gives at least "0".
    if (units != 0 || grouping != Grouping::NoLeadingZero) {
        for (int digits = 0;; ++digits) {
            // A separator goes in before the fourth, seventh, tenth digit counted from the right:
            // 1234567 becomes "1,234,567".
            if (digits > 0 && digits % 3 == 0 && grouping != Grouping::None) {
                *--at = u',';
            }
            *--at = char16_t(u'0' + units % 10);
            units /= 10;
            if (units == 0) {
                break;
            }
        }
    }
    if (negative) {
        *--at = u'-';
    }
    // The text runs from the last character written to the end of the buffer.
    return QString(reinterpret_cast<const QChar *>(at), std::end(text) - at);
}

// Only these four ASCII blanks are skipped by val; any other whitespace, a no-break space for
// instance, ends the number.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isAsciiDigit(QChar c)
{
    // Compares code units, so digits of other scripts, which QChar::isDigit accepts, end a number
    // here.
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The base of the serial dates the original conversions use for a time of day alone.
const QDate TimeOnlyDate(1899, 12, 30);

// Five groups in order: hour, minute, optional second, optional milliseconds (up to three digits
// kept, further digits matched and dropped), and an optional A or P with an optional M; readTime
// reads them from the group it is given on.
const QString TimePart = QStringLiteral(R"((\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3})\d*)?)?\s*([AaPp][Mm]?)?)");

std::optional<QTime> readTime(const QRegularExpressionMatch &m, int first)
{
    // A date written without a time leaves the hour group empty and stands for midnight.
    if (!m.hasCaptured(first)) {
        return QTime(0, 0);
    }
    int hour = m.captured(first).toInt();
    const int minute = m.captured(first + 1).toInt();
    const int second = m.hasCaptured(first + 2) ? m.captured(first + 2).toInt() : 0;
    // Padding on the right makes the digits a fraction of a second: ".5" is 500 ms and ".05" is 50
    // ms.
    const int msec = m.hasCaptured(first + 3) ? m.captured(first + 3).leftJustified(3, QLatin1Char('0')).toInt() : 0;
    const QString meridiem = m.captured(first + 4).toUpper();
    if (!meridiem.isEmpty()) {
        if (hour < 1 || hour > 12) {
            return std::nullopt;
        }
        // With a marker the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes
        // 15.
        hour = hour % 12 + (meridiem.startsWith(QLatin1Char('P')) ? 12 : 0);
    }
    const QTime time(hour, minute, second, msec);
    // Out-of-range fields such as 24:00 or a minute of 60 make the time invalid and the whole text
    // unread.
    if (!time.isValid()) {
        return std::nullopt;
    }
    return time;
}

int fullYear(const QString &year)
{
    // Three or more digits are taken as written; two or fewer fall in the window, so "29" is 2029,
    // "30" is 1930 and "5" is 2005.
    const int value = year.toInt();
    if (year.size() > 2) {
        return value;
    }
    return value < 30 ? 2000 + value : 1900 + value; // the usual two-digit year window
}

// Writes `value` as its last `digits` decimal digits from `at` on.
void putDigits(char16_t *at, int value, int digits)
{
    // Fills exactly `digits` places from the right, zero-padded, dropping higher digits: 5 with
    // two places is "05", 2026 with two places is "26".
    for (int i = digits - 1; i >= 0; --i) {
        at[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
}

// Where a pattern written by hand holds the first digit of each field (-1: a field it leaves out).
struct DigitPlaces
{
    // Offsets into the shape text; only the seconds default to -1, so a shape has to place every
    // other field.
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = -1;
};

// `when` written into `shape` by hand, as its Qt pattern (24-hour clock) would write it, without the
// pattern's parser; nullopt outside the years 1-9999, left to the pattern.
std::optional<QString> byHand(const QDateTime &when, QStringView shape, DigitPlaces at)
{
    // An invalid date-time, or a year outside 1 to 9999 that four digits cannot hold, is left to
    // the caller's Qt pattern.
    const QDate date = when.isValid() ? when.date() : QDate();
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) {
        return std::nullopt;
    }
    const QTime time = when.time();
    QString text = shape.toString();
    // The copy's writable buffer is overwritten in place, so the shape's letters act as
    // placeholders and its separators stay as they are.
    char16_t *digits = reinterpret_cast<char16_t *>(text.data());
    putDigits(digits + at.year, date.year(), 4);
    putDigits(digits + at.month, date.month(), 2);
    putDigits(digits + at.day, date.day(), 2);
    putDigits(digits + at.hour, time.hour(), 2);
    putDigits(digits + at.minute, time.minute(), 2);
    if (at.second >= 0) {
        putDigits(digits + at.second, time.second(), 2);
    }
    return text;
}

std::optional<QDateTime> combine(const QDate &date, std::optional<QTime> time)
{
    // A time that failed to read rejects the whole text even when the date is valid.
    if (!date.isValid() || !time) {
        return std::nullopt;
    }
    return QDateTime(date, *time);
}

} // namespace

QString fixed2(Money amount)
{
    return twoDecimals(amount, Grouping::None);
}

QString thousands(Money amount)
{
    return twoDecimals(amount, Grouping::NoLeadingZero);
}

QString money(Money amount)
{
    return twoDecimals(amount, Grouping::LeadingZero);
}

QString shown(const Value &value)
{
    // Only a Decimal value goes through money(); every other type shows its Value::toString text.
    return value.type() == Value::Type::Decimal ? money(value.toMoney()) : value.toString();
}

QString plain(Money amount)
{
    return amount.plainText();
}

Money val(const QString &text)
{
    // Blanks are skipped at the start, after the sign and between digits, so " - 1 2.5" reads
    // -12.5, and only the first point counts.
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i])) {
            ++i;
        }
    };
    skipBlanks();
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Checking after each digit keeps units at most MaxUnits, so units * 10 + 9 cannot overflow
    // qint64 on the next digit.
    constexpr qint64 MaxUnits = std::numeric_limits<qint64>::max() / Money::Scale;
    qint64 units = 0;
    qint64 micros = 0;
    qint64 place = Money::Scale;
    bool pastPoint = false;
    bool roundUp = false;
    for (skipBlanks(); i < text.size(); ++i, skipBlanks()) {
        const QChar c = text[i];
        if (c == u'.' && !pastPoint) {
            pastPoint = true;
        } else if (!isAsciiDigit(c)) {
            break;
        } else if (!pastPoint) {
            units = units * 10 + (c.unicode() - u'0');
            if (units > MaxUnits) {
                throw std::overflow_error("Overflow: the amount is too large.");
            }
        } else if (place > 1) {
            place /= 10;
            micros += place * (c.unicode() - u'0');
        } else if (place == 1) {
            // For "12.3456785" the sixth decimal gives 12.345678 and the seventh, 5, adds one
            // millionth: 12.345679; place then becomes 0, so later digits are read but ignored.
            roundUp = c.unicode() >= u'5'; // the seventh decimal rounds the sixth, half away from zero
            place = 0;
        }
    }
    // The sum uses Money's checked addition, so a fraction that lifts the largest whole part past
    // the range of money also throws std::overflow_error.
    const Money magnitude = Money::fromInteger(units) + Money::fromMicros(micros + (roundUp ? 1 : 0));
    return negative ? -magnitude : magnitude;
}

QString mmddyyyy(const QDate &date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QString yyyymmdd(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

QString mmddyy(const QDate &date)
{
    return date.toString(QStringLiteral("MM/dd/yy"));
}

QString mmddyyyyhhmm(const QDateTime &when)
{
    // Written by hand: every stock-card line a save posts passes one.
    if (std::optional<QString> text
        = byHand(when, u"MM/dd/yyyy HH:mm", {.year = 6, .month = 0, .day = 3, .hour = 11, .minute = 14})) {
        return *std::move(text);
    }
    return when.toString(QStringLiteral("MM/dd/yyyy HH:mm"));
}

QString mmddyyyyhhmmssAMPM(const QDateTime &when)
{
    // Written by hand, as the pattern "MM/dd/yyyy hh:mm:ss AP" writes it: every date a procedure call
    // passes is written so.
    const QDate date = when.isValid() ? when.date() : QDate();
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) {
        return when.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    }
    const QTime time = when.time();
    // Hours 0 and 12 both show as 12, 13 shows as 1.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    char16_t text[] = u"MM/dd/yyyy hh:mm:ss AM";
    putDigits(text, date.month(), 2);
    putDigits(text + 3, date.day(), 2);
    putDigits(text + 6, date.year(), 4);
    putDigits(text + 11, hour, 2);
    putDigits(text + 14, time.minute(), 2);
    putDigits(text + 17, time.second(), 2);
    // Only the A or P is written; the M of the template stays.
    text[20] = time.hour() < 12 ? u'A' : u'P';
    // The template array holds a terminating null, which the length leaves out.
    return QString(reinterpret_cast<const QChar *>(text), std::size(text) - 1);
}

QString yyyymmddhhmmss(const QDateTime &when)
{
    // Written by hand: the stored form of every date.
    if (std::optional<QString> text = byHand(
            when, u"yyyy-MM-dd HH:mm:ss", {.year = 0, .month = 5, .day = 8, .hour = 11, .minute = 14, .second = 17})) {
        return *std::move(text);
    }
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString hhmmAMPM(const QDateTime &when)
{
    // Written by hand (as "hh:mmAP" would write it): a report prints it for every line.
    if (!when.isValid()) {
        // Only the time is written, so the date of a valid value has no effect; 14:07 gives
        // "02:07PM".
        return QString();
    }
    const QTime time = when.time();
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const char16_t text[] = {
        char16_t(u'0' + hour / 10),          char16_t(u'0' + hour % 10),     u':', char16_t(u'0' + time.minute() / 10),
        char16_t(u'0' + time.minute() % 10), time.hour() < 12 ? u'A' : u'P', u'M'};
    return QString(reinterpret_cast<const QChar *>(text), std::size(text));
}

QString shortDatePattern()
{
    static const QRegularExpression yearRun(QStringLiteral("y+"));
    QString pattern = QLocale::system().dateFormat(QLocale::ShortFormat);
    // Any run of y becomes four, so an en_US "M/d/yy" turns into "M/d/yyyy".
    return pattern.replace(yearRun, QStringLiteral("yyyy"));
}

QString shortDate(const QDate &date)
{
    if (!date.isValid()) {
        return QString();
    }
    return QLocale::system().toString(date, shortDatePattern());
}

QString longTime(const QTime &time)
{
    return time.toString(QStringLiteral("h:mm:ss AP"));
}

QString generalDate(const QDateTime &when)
{
    if (!when.isValid()) {
        return QString();
    }
    const QTime time = when.time();
    // Tested before midnight, so a value on the base date shows its time alone, even "12:00:00
    // AM", and never a date.
    if (when.date() == TimeOnlyDate) {
        return longTime(time);
    }
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0) {
        return shortDate(when.date());
    }
    return shortDate(when.date()) + QLatin1Char(' ') + longTime(time);
}

std::optional<QDateTime> parseDateTime(const QString &text)
{
    // Tried in this order: ISO, slashed, time alone, then the workstation's own short date with or
    // without a time.
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[T ]%1)?$)").arg(TimePart));
    static const QRegularExpression slashed(
        QStringLiteral(R"(^(\d{1,4})/(\d{1,2})/(\d{1,4})(?:\s+%1)?$)").arg(TimePart));
    static const QRegularExpression timeOnly(QStringLiteral("^%1$").arg(TimePart));

    const QString s = text.trimmed();
    if (const auto m = iso.match(s); m.hasMatch()) {
        // A well-formed ISO text with an impossible date such as 2026-02-30 ends here as nullopt;
        // no other form is tried.
        return combine(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()), readTime(m, 4));
    }
    if (const auto m = slashed.match(s); m.hasMatch()) {
        const QString first = m.captured(1);
        const QString last = m.captured(3);
        QDate date;
        // A four-digit first field with a short last field is year first ("2026/12/05"); a short
        // first field with a two- or four-digit last field is month first ("12/05/26" is
        // 2026-12-05); other shapes leave the date invalid.
        if (first.size() == 4 && last.size() <= 2) {
            date = QDate(first.toInt(), m.captured(2).toInt(), last.toInt()); // yyyy/mm/dd
        } else if (first.size() <= 2 && (last.size() == 2 || last.size() == 4)) {
            date = QDate(fullYear(last), first.toInt(), m.captured(2).toInt()); // month first
        }
        // A failed slashed read falls through, so a day-first text such as "25/12/2026" still
        // reaches the workstation's patterns.
        if (auto result = combine(date, readTime(m, 4))) {
            return result;
        }
    }
    if (const auto m = timeOnly.match(s); m.hasMatch()) {
        return combine(TimeOnlyDate, readTime(m, 1));
    }
    // A workstation whose short date is not month first: read the text in its own pattern.
    const QLocale locale = QLocale::system();
    const QString datePattern = shortDatePattern();
    // The first pattern that yields a valid date-time wins: 12-hour time with seconds, then
    // 24-hour, then the date alone.
    for (const QString &pattern :
         {datePattern + QStringLiteral(" h:mm:ss AP"), datePattern + QStringLiteral(" H:mm:ss"), datePattern}) {
        const QDateTime parsed = locale.toDateTime(s, pattern);
        if (parsed.isValid()) {
            return parsed;
        }
    }
    return std::nullopt;
}

} // namespace format
