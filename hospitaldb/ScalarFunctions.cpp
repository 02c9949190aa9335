// SQL functions of the stand-in server written in C++, installed on every connection.
#include "hospitaldb/ScalarFunctions.h"

#include "hospitaldb/EngineError.h"
#include "hospitaldb/ServerClock.h"
#include "hospitaldb/Statement.h"
#include "hospitaldb/StorageForm.h"

#include <memory>
#include <mutex>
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
        return Value(isoText(value.toDateTime()));
    }
    if (const auto when = readDateText(value.toString())) {
        return Value(isoText(*when));
    }
    throw EngineError(EngineError::ConversionFailed,
                      QStringLiteral("Cannot convert '%1' to a date.").arg(value.toString()));
}

// LABORATORY.DBO.fn_LabCanCancelBilled(IdNum): "Y" when the laboratory consents to cancelling a
// billed charge of that admission, else null.
Value labCanCancelBilled(sqlite3 *db, const QList<Value> &arguments)
{
    Statement consent(db, "SELECT 'Y' FROM LABORATORY.tbLabCancelBilled WHERE IdNum = trim(?)");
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
    install(db, installedName(QStringLiteral("LABORATORY"), QStringLiteral("fn_LabCanCancelBilled")), 1,
            labCanCancelBilled, 0);
    std::lock_guard lock(s_mutex);
    for (const Entry &entry : std::as_const(added())) {
        install(db, entry.name, entry.argumentCount, entry.function, 0);
    }
}

} // namespace hospitaldb
