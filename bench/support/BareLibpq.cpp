// Statements run straight through libpq: the bare server cost.
#include "bench/support/BareLibpq.h"

#include "hospitaldb/PostgresDdl.h"
#include "hospitaldb/PostgresSession.h"
#include "hospitaldb/Procedure.h"
#include "hospitaldb/SqlText.h"
#include "hospitaldb/StorageForm.h"

#include <QVariant>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <libpq-fe.h>
#include <stdexcept>

namespace bench {

namespace {

// These are PostgreSQL's fixed type OIDs for int8, int2, int4 and text. typeOf hands them to
// PQprepare, and cell() compares PQftype against the three integer ones.
constexpr Oid Int8Oid = 20;
constexpr Oid Int2Oid = 21;
constexpr Oid Int4Oid = 23;
constexpr Oid TextOid = 25;

// The type the program's session gives a parameter a procedure header types.
Oid typeOf(hospitaldb::ColumnType type)
{
    // Integer, Money and Bit parameters are prepared as int8, and Text and DateTime parameters as
    // text.
    switch (type) {
    case hospitaldb::ColumnType::Integer:
    case hospitaldb::ColumnType::Money:
    case hospitaldb::ColumnType::Bit:
        return Int8Oid;
    case hospitaldb::ColumnType::Text:
    case hospitaldb::ColumnType::DateTime:
        return TextOid;
    case hospitaldb::ColumnType::Unknown:
        break;
    }
    // Unknown, or a value outside the switch, gives 0, which PQprepare takes as leaving that
    // parameter's type for the server to infer.
    return 0;
}

} // namespace

// The constructor leaves the connection in the state the program's sessions have: the search path,
// ISO dates, and the work tables and views.
BareLibpq::BareLibpq(const QString &connectionString)
    : m_conn(PQconnectdb(connectionString.toUtf8().constData()))
{
    // PQconnectdb returns an object even when it fails, so this status check is what detects a
    // refused connection. The message is copied before PQfinish frees it.
    if (PQstatus(m_conn) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(m_conn);
        PQfinish(m_conn);
        throw std::runtime_error(message);
    }
    // These run unprepared through PQexecParams and come before the DDL, so the DDL's statements
    // see this search path.
    run("SET search_path = nuclear, vintrel");
    run("SET DateStyle = 'ISO, MDY'");
    // The per-workstation work tables and views, as every connection of the program has them.
    for (const QString &statement :
         hospitaldb::splitSqlStatements(hospitaldb::postgresDdl(hospitaldb::ServerSession::workTableSchema()))) {
        // Each DDL statement is sent on its own, and a failing one throws out of the constructor.
        run(statement.toUtf8());
    }
}

BareLibpq::~BareLibpq()
{
    PQfinish(m_conn);
}

namespace {

// A statement whose answer a pipeline need not wait for: a write without RETURNING, BEGIN, a lock.
bool answersNoRows(const QByteArray &sql)
{
    // Matching is on trimmed, upper-cased text. So "begin" counts as BEGIN, and "insert ...
    // returning id" still waits for its rows.
    const QByteArray text = sql.trimmed().toUpper();
    if (text == "BEGIN" || text.startsWith("LOCK TABLE ")) {
        return true;
    }
    return (text.startsWith("INSERT") || text.startsWith("UPDATE") || text.startsWith("DELETE"))
        && !text.contains("RETURNING");
}

} // namespace

// With no values the text runs unprepared. With values it is prepared once per text-and-types key
// and then reused. The count returned is 0 for a write sent in a pipeline without waiting.
qint64 BareLibpq::run(const QByteArray &sql, const QList<std::optional<QByteArray>> &values,
                      const QList<unsigned int> &types)
{
    const QByteArray name = values.isEmpty() ? QByteArray() : preparedName(sql, types, int(values.size()));
    return readAnswer(exchange(sql, name, values, answersNoRows(sql)), sql, Read::EveryRow);
}

// The server-side prepare happens here, inside preparedName, so run(Prepared) later only sends
// values.
BareLibpq::Prepared BareLibpq::prepare(const QByteArray &sql, int parameters, const QList<unsigned int> &types)
{
    return {sql, preparedName(sql, types, parameters), answersNoRows(sql)};
}

qint64 BareLibpq::run(const Prepared &statement, const QList<std::optional<QByteArray>> &values)
{
    return readAnswer(exchange(statement.sql, statement.name, values, statement.answersNoRows), statement.sql,
                      Read::EveryRow);
}

// Gives the first column of the first row as text. It gives an empty array when there are no rows
// or when the answer is not a row answer, and it does not throw on a failed status.
QByteArray BareLibpq::scalar(const Prepared &statement)
{
    PGresult *result = exchange(statement.sql, statement.name, {}, statement.answersNoRows);
    const QByteArray value = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0
        ? QByteArray(PQgetvalue(result, 0, 0))
        : QByteArray();
    PQclear(result);
    return value;
}

void BareLibpq::setPipelined(bool on)
{
    // Leaving pipeline mode first collects any sent but unread commands. A failure among them
    // throws before the flag changes.
    if (on == m_pipelined) {
        return;
    }
    if (on && !PQenterPipelineMode(m_conn)) {
        throw std::runtime_error(PQerrorMessage(m_conn));
    }
    if (!on) {
        PQclear(readPipeline());
        PQexitPipelineMode(m_conn);
    }
    m_pipelined = on;
}

PGresult *BareLibpq::exchange(const QByteArray &sql, const QByteArray &name,
                              const QList<std::optional<QByteArray>> &values, bool noRows)
{
    // Outside a pipeline each call waits for its result. An unnamed statement is sent with zero
    // parameters, so values are ignored for it.
    if (!m_pipelined) {
        return name.isEmpty() ? PQexecParams(m_conn, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0)
                              : runPrepared(name, values);
    }
    QList<const char *> pointers;
    for (const std::optional<QByteArray> &value : values) {
        // An empty optional becomes a null pointer, which libpq sends as SQL NULL. All values go
        // in text format.
        pointers << (value ? value->constData() : nullptr);
    }
    const int sent = name.isEmpty()
        ? PQsendQueryParams(m_conn, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0)
        : PQsendQueryPrepared(m_conn, name.constData(), int(values.size()), pointers.constData(), nullptr, nullptr, 0);
    if (!sent) {
        throw std::runtime_error(std::string(PQerrorMessage(m_conn)) + " [" + sql.toStdString() + "]");
    }
    // m_unread counts the commands sent since the last sync. For example, three INSERTs followed
    // by a SELECT return nulls for the INSERTs, and all four are read when the SELECT calls
    // readPipeline.
    ++m_unread;
    return noRows ? nullptr : readPipeline();
}

PGresult *BareLibpq::readPipeline()
{
    if (m_unread == 0) {
        return nullptr;
    }
    // One sync ends the batch. Each command's results end with a null PGresult, which is what
    // stops the inner loop at each command's boundary.
    PQpipelineSync(m_conn);
    PGresult *last = nullptr;
    std::string failure;
    for (int command = 0; command < m_unread; ++command) {
        while (PGresult *result = PQgetResult(m_conn)) {
            const ExecStatusType status = PQresultStatus(result);
            // Only the first error is kept. Commands the server skips after it also fail this test
            // but do not replace the message.
            if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && failure.empty()) {
                failure = PQresultErrorMessage(result);
            }
            // Only the first result of the last command is handed back; every other result is
            // freed here.
            if (command == m_unread - 1 && !last) {
                last = result;
            } else {
                PQclear(result);
            }
        }
    }
    // The answer to the sync.
    PQclear(PQgetResult(m_conn));
    // Reset before any throw, so a failed batch is not read a second time.
    m_unread = 0;
    if (!failure.empty()) {
        PQclear(last);
        throw std::runtime_error(failure);
    }
    return last;
}

QByteArray BareLibpq::preparedName(const QByteArray &sql, const QList<unsigned int> &types, int parameters)
{
    // The key is the text plus each type OID, so "SELECT $1" with types {20} becomes "SELECT
    // $1,20". Each new key gets the next name, bare0, bare1 and so on, taken from the map's size.
    QByteArray key = sql;
    for (const unsigned int type : types) {
        key += ',' + QByteArray::number(type);
    }
    QByteArray name = m_prepared.value(key);
    if (name.isEmpty()) {
        name = "bare" + QByteArray::number(m_prepared.size());
        PGresult *parsed = PQprepare(m_conn, name.constData(), sql.constData(), parameters,
                                     types.isEmpty() ? nullptr : types.constData());
        const bool prepared = PQresultStatus(parsed) == PGRES_COMMAND_OK;
        const std::string message = PQresultErrorMessage(parsed);
        PQclear(parsed);
        // On failure nothing is stored, so the next call with the same key prepares again.
        if (!prepared) {
            throw std::runtime_error(message + " [" + sql.toStdString() + "]");
        }
        m_prepared.insert(key, name);
    }
    return name;
}

PGresult *BareLibpq::runPrepared(const QByteArray &name, const QList<std::optional<QByteArray>> &values)
{
    // This waits for the result. A missing optional is sent as SQL NULL.
    QList<const char *> pointers;
    for (const std::optional<QByteArray> &value : values) {
        pointers << (value ? value->constData() : nullptr);
    }
    return PQexecPrepared(m_conn, name.constData(), int(values.size()), pointers.constData(), nullptr, nullptr, 0);
}

namespace {

// A cell as a program holding it needs it, as the bare SQLite anchor reads its cells: a number for the
// integer types, text decoded from UTF-8 for the rest, nothing for NULL.
QVariant cell(PGresult *result, int row, int column)
{
    // NULL is checked first, so a null cell is not read as an empty text or 0.
    if (PQgetisnull(result, row, column)) {
        return QVariant();
    }
    const char *text = PQgetvalue(result, row, column);
    switch (PQftype(result, column)) {
    case Int2Oid:
    case Int4Oid:
    case Int8Oid:
        // Integer columns are parsed from their text form in base 10, so "-42" gives -42.
        return QVariant(qlonglong(std::strtoll(text, nullptr, 10)));
    default:
        return QVariant(QString::fromUtf8(text, PQgetlength(result, row, column)));
    }
}

} // namespace

// A null result is expected only while pipelined. A read mode other than EveryRow converts at most
// the first row, yet returns the full count: 50 rows gives 1 row read and 50 returned.
qint64 BareLibpq::readAnswer(PGresult *result, const QByteArray &sql, Read read)
{
    if (!result && m_pipelined) {
        return 0; // sent without waiting
    }
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const std::string message = PQresultErrorMessage(result);
        PQclear(result);
        throw std::runtime_error(message + " [" + sql.toStdString() + "]");
    }
    const int rows = PQntuples(result);
    const int readRows = read == Read::EveryRow ? rows : std::min(rows, 1);
    for (int row = 0; row < readRows; ++row) {
        for (int column = 0; column < PQnfields(result); ++column) {
            // DoNotOptimize keeps each conversion, so the cost of building every cell stays in the
            // timing.
            benchmark::DoNotOptimize(cell(result, row, column));
        }
    }
    PQclear(result);
    return rows;
}

qint64 BareLibpq::call(const hospitaldb::Procedure &procedure, const QList<Value> &arguments, Read read)
{
    // Each statement's text numbered and prepared on the first call, as the program's session keeps them.
    QList<Statement> &statements = m_procedures[procedure.qualifiedName()];
    if (statements.isEmpty()) {
        for (const QString &text : procedure.statementsFor(hospitaldb::EngineKind::Postgres)) {
            Statement statement;
            QStringList names;
            const QByteArray sql = hospitaldb::numberedParameters(text, names);
            // positions, declared and types stay parallel, with one entry for each name
            // numberedParameters reported, in its order.
            for (const QString &name : std::as_const(names)) {
                const int position = procedure.parameterIndex(name);
                statement.positions << position;
                statement.declared << procedure.parameters[position].type;
                statement.types << typeOf(procedure.parameters[position].type);
            }
            statement.prepared = prepare(sql, int(names.size()), statement.types);
            statements << statement;
        }
    }
    qint64 rows = 0;
    for (const Statement &statement : std::as_const(statements)) {
        QList<std::optional<QByteArray>> values;
        for (qsizetype i = 0; i < statement.positions.size(); ++i) {
            const int position = statement.positions[i];
            // An argument missing from the end of the list, or one that toStored turns to null, is
            // sent as NULL.
            const QVariant stored = position < arguments.size()
                ? hospitaldb::toStored(arguments[position], statement.declared[i])
                : QVariant();
            values << (stored.isNull() ? std::optional<QByteArray>()
                                       : std::optional<QByteArray>(stored.toString().toUtf8()));
        }
        const Prepared &prepared = statement.prepared;
        // Only the last statement uses the caller's read mode. The count returned is the last
        // statement's.
        rows = readAnswer(exchange(prepared.sql, prepared.name, values, prepared.answersNoRows), prepared.sql,
                          &statement == &statements.constLast() ? read : Read::EveryRow);
    }
    return rows;
}

// Prepared on demand with no parameters, and read as in scalar(Prepared).
QByteArray BareLibpq::scalar(const QByteArray &sql)
{
    // Kept prepared, as the program's session keeps every statement.
    PGresult *result = exchange(sql, preparedName(sql, {}, 0), {}, answersNoRows(sql));
    const QByteArray value = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0
        ? QByteArray(PQgetvalue(result, 0, 0))
        : QByteArray();
    PQclear(result);
    return value;
}

} // namespace bench
