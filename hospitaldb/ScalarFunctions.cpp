// SQL functions of the stand-in server written in C++, installed on every connection.
#include "hospitaldb/ScalarFunctions.h"

#include "hospitaldb/EngineError.h"
#include "hospitaldb/ServerClock.h"
#include "hospitaldb/SqliteStatement.h"
#include "hospitaldb/StorageForm.h"
#include "platform/value/Format.h"

#include <QDate>
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <sqlite3.h>

namespace hospitaldb {

namespace {

struct Entry
{
    QString name;
    int argumentCount;
    ScalarFunctions::Function function;
};

std::mutex s_mutex;

QList<Entry> &added()
{
    static QList<Entry> entries;
    return entries;
}

QVariant storedArgument(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(value));
    case SQLITE_TEXT:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value)), sqlite3_value_bytes(value)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
    default:
        return QVariant();
    }
}

void setResult(sqlite3_context *context, const QVariant &stored)
{
    switch (stored.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_result_null(context);
        break;
    case QMetaType::LongLong:
        sqlite3_result_int64(context, stored.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_result_double(context, stored.toDouble());
        break;
    default: {
        const QByteArray utf8 = stored.toString().toUtf8();
        sqlite3_result_text64(context, utf8.constData(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    }
}

void callFunction(sqlite3_context *context, int count, sqlite3_value **values)
{
    const auto *function = static_cast<const ScalarFunctions::Function *>(sqlite3_user_data(context));
    try {
        QList<Value> arguments;
        arguments.reserve(count);
        for (int i = 0; i < count; ++i) {
            arguments.append(toValue(storedArgument(values[i]), ColumnType::Unknown));
        }
        setResult(context, toStored((*function)(sqlite3_context_db_handle(context), arguments), ColumnType::Unknown));
    } catch (const std::exception &error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

void install(sqlite3 *db, const QString &name, int argumentCount, const ScalarFunctions::Function &function, int flags)
{
    auto *copy = new ScalarFunctions::Function(function);
    const int rc = sqlite3_create_function_v2(
        db, name.toUtf8().constData(), argumentCount, SQLITE_UTF8 | flags, copy, callFunction, nullptr, nullptr,
        [](void *data) { delete static_cast<ScalarFunctions::Function *>(data); });
    if (rc != SQLITE_OK) {
        throwEngineError(db, rc);
    }
}

// getdate(): the server clock as ISO text.
Value getdate(sqlite3 *, const QList<Value> &)
{
    return Value(isoText(ServerClock::now()));
}

// to_money(x): millionths of a text amount, an integer already in millionths or a real.
Value toMoney(sqlite3 *, const QList<Value> &arguments)
{
    const Value &value = arguments.first();
    switch (value.type()) {
    case Value::Type::Null:
        return Value();
    case Value::Type::Integer:
        return value;
    case Value::Type::Decimal:
        return Value(qint64(value.toMoney().micros()));
    default:
        break;
    }
    if (const auto amount = readMoneyText(value.toString())) {
        return Value(qint64(amount->micros()));
    }
    throw EngineError(EngineError::ConversionFailed,
                      QStringLiteral("Cannot convert '%1' to money.").arg(value.toString()));
}

// to_date(x): ISO text of the program's date texts; "" is null.
Value toDate(sqlite3 *, const QList<Value> &arguments)
{
    const Value &value = arguments.first();
    if (value.isNull() || value.toString().trimmed().isEmpty()) {
        return Value();
    }
    if (value.type() == Value::Type::DateTime) {
        return Value(isoText(value.wallClock()));
    }
    if (const auto when = readDateText(value.toString())) {
        return Value(isoText(*when));
    }
    throw EngineError(EngineError::ConversionFailed,
                      QStringLiteral("Cannot convert '%1' to a date.").arg(value.toString()));
}

// The text above every text that starts with a prefix: a range prefix <= x < prefix_end(prefix)
// finds the texts that start with it, through an index and with no wildcard.
QString prefixEnd(const QString &prefix)
{
    return prefix + QString::fromUcs4(U"\U0010FFFF", 1);
}

QString argumentText(const QList<Value> &arguments, int index)
{
    return arguments.value(index).toString();
}

// A typed name search "LAST, FIRST": the last name (the whole text without a comma) and the first name.
struct NameSearch
{
    QString last;
    std::optional<QString> first;
};

// Blanks removed from both ends, as SQL's trim() does (other white space stays).
QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == QLatin1Char(' ')) {
        ++start;
    }
    while (end > start && text[end - 1] == QLatin1Char(' ')) {
        --end;
    }
    return text.mid(start, end - start);
}

NameSearch nameSearch(const QString &typed)
{
    const QString text = trimBlanks(typed);
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) {
        return {text, std::nullopt};
    }
    return {trimBlanks(text.left(comma)), trimBlanks(text.mid(comma + 1))};
}

Value prefixEndOf(sqlite3 *, const QList<Value> &arguments)
{
    return arguments.first().isNull() ? Value() : Value(prefixEnd(arguments.first().toString()));
}

Value searchLast(sqlite3 *, const QList<Value> &arguments)
{
    return Value(nameSearch(argumentText(arguments, 0)).last);
}

Value searchFirst(sqlite3 *, const QList<Value> &arguments)
{
    return Value(nameSearch(argumentText(arguments, 0)).first.value_or(QString()));
}

Value searchLastEnd(sqlite3 *, const QList<Value> &arguments)
{
    const NameSearch search = nameSearch(argumentText(arguments, 0));
    return Value(search.first ? search.last : prefixEnd(search.last));
}

Value searchFirstEnd(sqlite3 *, const QList<Value> &arguments)
{
    const NameSearch search = nameSearch(argumentText(arguments, 0));
    return Value(search.first ? prefixEnd(*search.first) : QString());
}

std::optional<QDateTime> dateArgument(const QList<Value> &arguments, int index)
{
    const Value &value = arguments.at(index);
    if (value.isNull()) {
        return std::nullopt;
    }
    if (value.type() == Value::Type::DateTime) {
        return value.wallClock();
    }
    if (const auto when = readDateText(value.toString())) {
        return when;
    }
    throw EngineError(EngineError::ConversionFailed,
                      QStringLiteral("Cannot convert '%1' to a date.").arg(value.toString()));
}

// add_days(date, n): ISO text of the date n days later (earlier when n is negative).
Value addDays(sqlite3 *, const QList<Value> &arguments)
{
    const auto when = dateArgument(arguments, 0);
    if (!when || arguments.at(1).isNull()) {
        return Value();
    }
    return Value(isoText(when->addDays(arguments.at(1).toInteger())));
}

// age_years(birth, at): whole years from the birth date to the date `at`.
Value ageYears(sqlite3 *, const QList<Value> &arguments)
{
    const auto birth = dateArgument(arguments, 0);
    const auto at = dateArgument(arguments, 1);
    if (!birth || !at) {
        return Value();
    }
    const QDate born = birth->date();
    const QDate day = at->date();
    int years = day.year() - born.year();
    if (day.month() < born.month() || (day.month() == born.month() && day.day() < born.day())) {
        --years;
    }
    return Value(qint64(years));
}

// days_between(from, to): whole days from the day of `from` to the day of `to`.
Value daysBetween(sqlite3 *, const QList<Value> &arguments)
{
    const auto from = dateArgument(arguments, 0);
    const auto to = dateArgument(arguments, 1);
    if (!from || !to) {
        return Value();
    }
    return Value(qint64(from->date().daysTo(to->date())));
}

// money_text(millionths): "1500.50", rounded half away from zero to the centavo.
Value moneyText(sqlite3 *, const QList<Value> &arguments)
{
    const Value &value = arguments.first();
    if (value.isNull()) {
        return Value();
    }
    const Money amount = value.type() == Value::Type::Integer ? Money::fromMicros(value.toInteger()) : value.toMoney();
    return Value(format::fixed2(amount));
}

// is_digits(text): 1 when the text is one or more of the digits 0-9, else 0.
Value isDigits(sqlite3 *, const QList<Value> &arguments)
{
    const QString text = argumentText(arguments, 0);
    const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    return Value(qint64(digits ? 1 : 0));
}

// Upper case of the letters a-z only, as both engines' case-insensitive text comparisons fold.
QString foldAscii(const QString &text)
{
    QString folded = text;
    for (QChar &c : folded) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            c = QChar(c.unicode() - 'a' + 'A');
        }
    }
    return folded;
}

// contains_text(text, part): 1 when part occurs in text, letters a-z matched without regard to case.
Value containsText(sqlite3 *, const QList<Value> &arguments)
{
    if (arguments.at(0).isNull() || arguments.at(1).isNull()) {
        return Value(qint64(0));
    }
    return Value(qint64(foldAscii(argumentText(arguments, 0)).contains(foldAscii(argumentText(arguments, 1))) ? 1 : 0));
}

// The functions a search rechecks the rows of its index range with compare as NOCASE does, letters a-z
// in any case and every other character as it is. They run once for each row found, so they read the
// bytes SQLite holds, without the conversions of the functions above.
struct Utf8
{
    const char *data = nullptr;
    int size = 0;
};

std::optional<Utf8> utf8Of(sqlite3_value *value)
{
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        return std::nullopt;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return Utf8 {text, sqlite3_value_bytes(value)};
}

// Blanks removed from both ends, as SQL's trim() does.
Utf8 trimmedBlanks(Utf8 text)
{
    while (text.size > 0 && text.data[0] == ' ') {
        ++text.data;
        --text.size;
    }
    while (text.size > 0 && text.data[text.size - 1] == ' ') {
        --text.size;
    }
    return text;
}

bool startsWith(Utf8 text, Utf8 part)
{
    return text.size >= part.size && sqlite3_strnicmp(text.data, part.data, part.size) == 0;
}

bool sameText(Utf8 a, Utf8 b)
{
    return a.size == b.size && startsWith(a, b);
}

// starts_text(text, part): 1 when the text starts with part, letters a-z matched without regard to case.
void startsText(sqlite3_context *context, int, sqlite3_value **arguments)
{
    const auto text = utf8Of(arguments[0]);
    const auto part = utf8Of(arguments[1]);
    sqlite3_result_int(context, text && part && startsWith(*text, *part) ? 1 : 0);
}

// same_text(a, b): 1 when a equals b, letters a-z matched without regard to case.
void sameTextOf(sqlite3_context *context, int, sqlite3_value **arguments)
{
    const auto a = utf8Of(arguments[0]);
    const auto b = utf8Of(arguments[1]);
    sqlite3_result_int(context, a && b && sameText(*a, *b) ? 1 : 0);
}

// starts_name(last, first, t): 1 when the typed name search t finds the name as search_last and
// search_first's range does: "LAST" the last names starting with it, "LAST, FIRST" that last name with
// the first names starting with FIRST.
void startsName(sqlite3_context *context, int, sqlite3_value **arguments)
{
    const auto last = utf8Of(arguments[0]);
    const auto first = utf8Of(arguments[1]);
    const Utf8 typed = utf8Of(arguments[2]).value_or(Utf8 {"", 0});
    const char *comma = static_cast<const char *>(std::memchr(typed.data, ',', size_t(typed.size)));
    bool found = false;
    if (!comma) {
        found = last && startsWith(*last, trimmedBlanks(typed));
    } else {
        const int before = int(comma - typed.data);
        found = last && first && sameText(*last, trimmedBlanks(Utf8 {typed.data, before}))
            && startsWith(*first, trimmedBlanks(Utf8 {comma + 1, typed.size - before - 1}));
    }
    sqlite3_result_int(context, found ? 1 : 0);
}

// plain_text(t): 1 when t holds only printable ASCII characters (blank to tilde), or is null.
void plainText(sqlite3_context *context, int, sqlite3_value **arguments)
{
    const Utf8 text = utf8Of(arguments[0]).value_or(Utf8 {"", 0});
    const bool plain = std::all_of(text.data, text.data + text.size, [](char c) { return c >= ' ' && c <= '~'; });
    sqlite3_result_int(context, plain ? 1 : 0);
}

void installOnBytes(sqlite3 *db, const char *name, int argumentCount,
                    void (*function)(sqlite3_context *, int, sqlite3_value **))
{
    const int rc = sqlite3_create_function_v2(db, name, argumentCount, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                              function, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        throwEngineError(db, rc);
    }
}

// LABORATORY.DBO.fn_LabCanCancelBilled(IdNum): "Y" when the laboratory consents to cancelling a
// billed charge of that admission, else null.
Value labCanCancelBilled(sqlite3 *db, const QList<Value> &arguments)
{
    SqliteStatement consent(db, "SELECT 'Y' FROM LABORATORY.tbLabCancelBilled WHERE IdNum = trim(?)");
    consent.bind(1, toStored(arguments.first(), ColumnType::Text));
    const bool found = consent.step();
    consent.reset();
    return found ? Value(QStringLiteral("Y")) : Value();
}

} // namespace

void ScalarFunctions::add(const QString &name, int argumentCount, const Function &function)
{
    std::lock_guard lock(s_mutex);
    added().append(Entry {name, argumentCount, function});
}

void ScalarFunctions::add(const QString &database, const QString &name, int argumentCount, const Function &function)
{
    add(installedName(database, name), argumentCount, function);
}

QString ScalarFunctions::installedName(const QString &database, const QString &name)
{
    return database.toUpper() + QStringLiteral("__") + name;
}

void ScalarFunctions::installOn(sqlite3 *db)
{
    install(db, QStringLiteral("getdate"), 0, getdate, 0);
    install(db, QStringLiteral("to_money"), 1, toMoney, SQLITE_DETERMINISTIC);
    install(db, QStringLiteral("to_date"), 1, toDate, SQLITE_DETERMINISTIC);
    const int pure = SQLITE_DETERMINISTIC;
    install(db, QStringLiteral("prefix_end"), 1, prefixEndOf, pure);
    install(db, QStringLiteral("search_last"), 1, searchLast, pure);
    install(db, QStringLiteral("search_first"), 1, searchFirst, pure);
    install(db, QStringLiteral("search_last_end"), 1, searchLastEnd, pure);
    install(db, QStringLiteral("search_first_end"), 1, searchFirstEnd, pure);
    install(db, QStringLiteral("add_days"), 2, addDays, pure);
    install(db, QStringLiteral("age_years"), 2, ageYears, pure);
    install(db, QStringLiteral("days_between"), 2, daysBetween, pure);
    install(db, QStringLiteral("money_text"), 1, moneyText, pure);
    install(db, QStringLiteral("is_digits"), 1, isDigits, pure);
    install(db, QStringLiteral("contains_text"), 2, containsText, pure);
    installOnBytes(db, "starts_text", 2, startsText);
    installOnBytes(db, "same_text", 2, sameTextOf);
    installOnBytes(db, "starts_name", 3, startsName);
    installOnBytes(db, "plain_text", 1, plainText);
    install(db, installedName(QStringLiteral("LABORATORY"), QStringLiteral("fn_LabCanCancelBilled")), 1,
            labCanCancelBilled, 0);
    std::lock_guard lock(s_mutex);
    for (const Entry &entry : std::as_const(added())) {
        install(db, entry.name, entry.argumentCount, entry.function, 0);
    }
}

} // namespace hospitaldb
