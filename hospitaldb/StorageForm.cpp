// How values are stored in the stand-in's tables, and how they read back by a column's declared type.
#include "hospitaldb/StorageForm.h"

#include "hospitaldb/EngineError.h"
#include "hospitaldb/TextBlocks.h"
#include "platform/value/Format.h"

#include <array>
#include <cmath>

namespace hospitaldb {

namespace {

[[noreturn]] void cannotConvert(const Value &value, const char *target)
{
    throw EngineError(EngineError::ConversionFailed,
                      QStringLiteral("Conversion failed when converting the value '%1' to %2.")
                          .arg(value.toString(), QLatin1String(target)));
}

Money moneyFromReal(double real)
{
    return Money::fromMicros(qint64(std::llround(real * Money::Scale)));
}

// The two digits of `text` from `at` on as a number, or -1 when either is no digit. `Text` is a
// QStringView, or a QLatin1StringView over the engine's UTF-8 bytes where only ASCII is accepted.
template<class Text> int twoDigits(Text text, qsizetype at)
{
    const unsigned tens = text[at].unicode() - u'0';
    const unsigned units = text[at + 1].unicode() - u'0';
    return tens > 9 || units > 9 ? -1 : int(tens * 10 + units);
}

// The stored form "YYYY-MM-DD HH:MM:SS" (or its date alone) read without a parser: it is what every
// date column holds, read for every row of a listing. It gives the date-time as a Value, which keeps
// the wall clock, so no row pays for a local date-time. Every position is checked to be an ASCII digit
// or separator, so the engine's UTF-8 bytes are read the same way as a text.
template<class Text> std::optional<Value> readStoredForm(Text text)
{
    if (text.size() != 10 && text.size() != 19) {
        return std::nullopt;
    }
    if (text[4].unicode() != u'-' || text[7].unicode() != u'-') {
        return std::nullopt;
    }
    const auto number = [&](qsizetype at) {
        return twoDigits(text, at);
    };
    const int century = number(0);
    const int year = number(2);
    const int month = number(5);
    const int day = number(8);
    if ((century | year | month | day) < 0) {
        return std::nullopt;
    }
    const QDate date(century * 100 + year, month, day);
    if (!date.isValid()) {
        return std::nullopt;
    }
    if (text.size() == 10) {
        return Value(date, QTime(0, 0));
    }
    if (text[10].unicode() != u' ' || text[13].unicode() != u':' || text[16].unicode() != u':') {
        return std::nullopt;
    }
    const int hour = number(11);
    const int minute = number(14);
    const int second = number(17);
    if ((hour | minute | second) < 0) {
        return std::nullopt;
    }
    const QTime time(hour, minute, second);
    if (!time.isValid()) {
        return std::nullopt;
    }
    return Value(date, time);
}

// The program's own date texts "MM/dd/yyyy hh:mm:ss AM" and "MM/dd/yyyy HH:mm" (24-hour) read by
// position, as the stored form is: they are what every date a procedure call passes is written as.
// Anything else is left to the general reader.
std::optional<Value> readCallForm(QStringView text)
{
    const bool twelveHour = text.size() == 22;
    if ((!twelveHour && text.size() != 16) || text[2] != QLatin1Char('/') || text[5] != QLatin1Char('/')
        || text[10] != QLatin1Char(' ') || text[13] != QLatin1Char(':')
        || (twelveHour && (text[16] != QLatin1Char(':') || text[19] != QLatin1Char(' ')))) {
        return std::nullopt;
    }
    const auto number = [&](qsizetype at) {
        return twoDigits(text, at);
    };
    const int month = number(0);
    const int day = number(3);
    const int century = number(6);
    const int year = number(8);
    int hour = number(11);
    const int minute = number(14);
    const int second = twelveHour ? number(17) : 0;
    if ((month | day | century | year | hour | minute | second) < 0) {
        return std::nullopt;
    }
    if (twelveHour) {
        const char16_t meridiem = text[20].toUpper().unicode();
        if ((meridiem != u'A' && meridiem != u'P') || text[21].toUpper() != QLatin1Char('M') || hour < 1 || hour > 12) {
            return std::nullopt;
        }
        hour = hour % 12 + (meridiem == u'P' ? 12 : 0);
    }
    const QDate date(century * 100 + year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    return Value(date, time);
}

// yyyy-MM-dd HH:mm, optionally :ss and then .fraction ('T' may stand for the blank); a newline may end it.
bool looksLikeIsoDateTime(const QString &text)
{
    const qsizetype size = text.endsWith(QLatin1Char('\n')) ? text.size() - 1 : text.size();
    if (size < 16) {
        return false;
    }
    const auto digits = [&](qsizetype at, qsizetype count) {
        for (qsizetype i = at; i < at + count; ++i) {
            if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) {
                return false;
            }
        }
        return true;
    };
    if (!digits(0, 4) || text[4] != QLatin1Char('-') || !digits(5, 2) || text[7] != QLatin1Char('-') || !digits(8, 2)
        || (text[10] != QLatin1Char(' ') && text[10] != QLatin1Char('T')) || !digits(11, 2)
        || text[13] != QLatin1Char(':') || !digits(14, 2)) {
        return false;
    }
    if (size == 16) {
        return true;
    }
    if (size < 19 || text[16] != QLatin1Char(':') || !digits(17, 2)) {
        return false;
    }
    return size == 19 || (size > 20 && text[19] == QLatin1Char('.') && digits(20, size - 20));
}

// The other date texts the program reads (its own formats, ISO with 'T' or a fraction).
std::optional<QDateTime> readOtherDateText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (looksLikeIsoDateTime(trimmed)) {
        QString iso = trimmed;
        iso[10] = QLatin1Char('T');
        const QDateTime when = QDateTime::fromString(iso, Qt::ISODateWithMs);
        if (when.isValid()) {
            return when;
        }
    }
    return format::parseDateTime(trimmed);
}

// A date text as a date-time value; nullopt when it is none.
std::optional<Value> dateValue(const QString &text)
{
    if (std::optional<Value> stored = readStoredForm(QStringView(text))) {
        return stored;
    }
    if (std::optional<Value> written = readCallForm(text)) {
        return written;
    }
    if (const std::optional<QDateTime> when = readOtherDateText(text)) {
        return Value(*when);
    }
    return std::nullopt;
}

// A one-character ASCII text, shared by every field that holds it: codes such as a sex, a flag or a
// status letter fill whole columns, and sharing spares each of those fields its own allocation.
const QString &oneCharacterText(char character)
{
    static const std::array<QString, 128> texts = [] {
        std::array<QString, 128> made;
        for (int code = 0; code < 128; ++code) {
            made[code] = QString(QChar(char16_t(code)));
        }
        return made;
    }();
    return texts[uchar(character)];
}

} // namespace

ColumnType columnTypeFromDeclaration(const QString &declared)
{
    const QString type = declared.toUpper();
    if (type.isEmpty()) {
        return ColumnType::Unknown;
    }
    if (type.contains(QLatin1String("BIT")) || type.contains(QLatin1String("BOOL"))) {
        return ColumnType::Bit;
    }
    if (type.contains(QLatin1String("DATE")) || type.contains(QLatin1String("TIME"))) {
        return ColumnType::DateTime;
    }
    for (const char *exact : {"MONEY", "DEC", "NUMERIC", "REAL", "FLOA", "DOUB"}) {
        if (type.contains(QLatin1String(exact))) {
            return ColumnType::Money;
        }
    }
    if (type.contains(QLatin1String("INT"))) {
        return ColumnType::Integer;
    }
    return ColumnType::Text;
}

QString isoText(const QDateTime &when)
{
    return format::yyyymmddhhmmss(when);
}

std::optional<QDateTime> readDateText(const QString &text)
{
    if (const std::optional<Value> stored = readStoredForm(QStringView(text))) {
        return stored->toDateTime();
    }
    return readOtherDateText(text);
}

std::optional<Money> readMoneyText(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        return Money();
    }
    return Money::parse(text);
}

Value integerToValue(qint64 stored, ColumnType type)
{
    switch (type) {
    case ColumnType::Bit:
        return Value(stored != 0);
    case ColumnType::DateTime:
    case ColumnType::Text:
        return Value(QString::number(stored));
    case ColumnType::Money:
        return Value(Money::fromMicros(stored));
    case ColumnType::Integer:
    case ColumnType::Unknown:
        break;
    }
    return Value(stored);
}

Value textToValue(const QString &text, ColumnType type)
{
    switch (type) {
    case ColumnType::DateTime:
        if (std::optional<Value> when = dateValue(text)) {
            return std::move(*when);
        }
        break;
    case ColumnType::Money:
        if (const auto amount = Money::parse(text)) {
            return Value(*amount);
        }
        break;
    case ColumnType::Unknown:
        if (looksLikeIsoDateTime(text)) {
            if (std::optional<Value> when = dateValue(text)) {
                return std::move(*when);
            }
        }
        break;
    case ColumnType::Bit:
    case ColumnType::Integer:
    case ColumnType::Text:
        break;
    }
    return Value(text);
}

Value utf8ToValue(QByteArrayView utf8, ColumnType type, TextBlocks *texts)
{
    const auto decoded = [&] {
        return texts ? texts->text(utf8) : QString::fromUtf8(utf8);
    };
    // A date-time in its stored form is read from the bytes; a text of unknown type is a date only in the
    // long form, as textToValue reads it.
    if (type == ColumnType::DateTime || (type == ColumnType::Unknown && utf8.size() == 19)) {
        if (std::optional<Value> when = readStoredForm(QLatin1StringView(utf8))) {
            return std::move(*when);
        }
    } else if (type != ColumnType::Money) {
        // A text of any other type reads as itself (of unknown type, unless it is a date in another form).
        if (utf8.size() == 1 && uchar(utf8.front()) < 0x80) {
            return Value(oneCharacterText(utf8.front()));
        }
        if (type != ColumnType::Unknown) {
            return Value(decoded());
        }
        return textToValue(decoded(), type);
    }
    return textToValue(QString::fromUtf8(utf8), type);
}

Value toValue(const QVariant &stored, ColumnType type)
{
    if (stored.isNull()) {
        return Value();
    }
    // The storage class is looked at once, and a text is read in place: every field of a listing comes here.
    switch (stored.typeId()) {
    case QMetaType::LongLong:
        return integerToValue(stored.toLongLong(), type);
    case QMetaType::QString:
        return textToValue(*static_cast<const QString *>(stored.constData()), type);
    case QMetaType::Double: {
        const double real = stored.toDouble();
        switch (type) {
        case ColumnType::Bit:
            return Value(real != 0);
        case ColumnType::DateTime:
        case ColumnType::Text:
            return Value(stored.toString());
        case ColumnType::Money:
        case ColumnType::Integer:
        case ColumnType::Unknown:
            break;
        }
        return Value(moneyFromReal(real));
    }
    default:
        // Bytes (and any other kind) are read by their text.
        return textToValue(stored.toString(), type);
    }
}

QVariant toStored(const Value &value, ColumnType type)
{
    switch (value.type()) {
    case Value::Type::Null:
        return QVariant();
    case Value::Type::Text: {
        const QString text = value.toString();
        switch (type) {
        case ColumnType::Money:
            if (const auto amount = readMoneyText(text)) {
                return QVariant(qlonglong(amount->micros()));
            }
            cannotConvert(value, "money");
        case ColumnType::DateTime:
            if (text.trimmed().isEmpty()) {
                return QVariant();
            }
            if (const std::optional<Value> when = dateValue(text)) {
                return QVariant(isoText(when->wallClock()));
            }
            cannotConvert(value, "datetime");
        case ColumnType::Bit: {
            const QString flag = text.trimmed().toLower();
            if (flag.isEmpty()) {
                return QVariant();
            }
            if (flag == QLatin1String("true") || flag == QLatin1String("1") || flag == QLatin1String("-1")) {
                return QVariant(qlonglong(1));
            }
            if (flag == QLatin1String("false") || flag == QLatin1String("0")) {
                return QVariant(qlonglong(0));
            }
            cannotConvert(value, "bit");
        }
        case ColumnType::Integer: {
            // Whole numbers only, written with or without decimals ("3", "3.00"); "" is 0.
            if (const auto number = readMoneyText(text); number && number->micros() % Money::Scale == 0) {
                return QVariant(qlonglong(number->micros() / Money::Scale));
            }
            cannotConvert(value, "int");
        }
        case ColumnType::Text:
        case ColumnType::Unknown:
            return QVariant(text);
        }
        break;
    }
    case Value::Type::Integer:
        switch (type) {
        case ColumnType::Money:
            return QVariant(qlonglong(value.toMoney().micros()));
        case ColumnType::DateTime:
            cannotConvert(value, "datetime");
        case ColumnType::Bit:
            return QVariant(qlonglong(value.toInteger() != 0 ? 1 : 0));
        case ColumnType::Text:
            return QVariant(value.toString());
        case ColumnType::Integer:
        case ColumnType::Unknown:
            return QVariant(qlonglong(value.toInteger()));
        }
        break;
    case Value::Type::Decimal: {
        const Money amount = value.toMoney();
        switch (type) {
        case ColumnType::Money:
        case ColumnType::Unknown:
            return QVariant(qlonglong(amount.micros()));
        case ColumnType::Integer:
            return QVariant(qlonglong(amount.rounded(0).micros() / Money::Scale));
        case ColumnType::Bit:
            return QVariant(qlonglong(amount.isZero() ? 0 : 1));
        case ColumnType::Text:
            return QVariant(amount.plainText());
        case ColumnType::DateTime:
            cannotConvert(value, "datetime");
        }
        break;
    }
    case Value::Type::DateTime:
        switch (type) {
        case ColumnType::DateTime:
        case ColumnType::Text:
        case ColumnType::Unknown:
            return QVariant(isoText(value.wallClock()));
        default:
            cannotConvert(value, type == ColumnType::Money ? "money" : "a number");
        }
    case Value::Type::Boolean: {
        const bool flag = value.toBool();
        if (type == ColumnType::Text) {
            return QVariant(QString(flag ? QStringLiteral("1") : QStringLiteral("0")));
        }
        if (type == ColumnType::Money) {
            return QVariant(qlonglong(flag ? Money::Scale : 0));
        }
        if (type == ColumnType::DateTime) {
            cannotConvert(value, "datetime");
        }
        return QVariant(qlonglong(flag ? 1 : 0));
    }
    }
    return QVariant();
}

} // namespace hospitaldb
