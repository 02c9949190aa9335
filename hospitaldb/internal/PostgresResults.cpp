// The server's answers read as they come, and their values in the stand-in's storage forms.
#include "hospitaldb/internal/PostgresResults.h"

#include "hospitaldb/PostgresDdl.h"
#include "hospitaldb/ServerSession.h"
#include "hospitaldb/internal/Libpq.h"
#include "hospitaldb/internal/PostgresErrors.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <utility>

namespace hospitaldb::postgres {

void ResultDeleter::operator()(pg_result *result) const
{
    libpq().PQclear(result);
}

namespace {

// The server's text of an integer column (an optional minus, then digits), read without Qt's general
// number reader: a listing holds many of them.
qint64 integerText(const char *text, int length)
{
    const bool negative = length > 0 && text[0] == '-';
    quint64 magnitude = 0;
    for (int i = negative ? 1 : 0; i < length; ++i) {
        magnitude = magnitude * 10 + quint64(text[i] - '0');
    }
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

} // namespace

QVariant storedValue(const pg_result *result, int row, int column)
{
    if (libpq().PQgetisnull(result, row, column)) {
        return QVariant();
    }
    const char *text = libpq().PQgetvalue(result, row, column);
    const int length = libpq().PQgetlength(result, row, column);
    switch (libpq().PQftype(result, column)) {
    case BoolOid:
        return QVariant(qlonglong(text[0] == 't' ? 1 : 0));
    case Int2Oid:
    case Int4Oid:
    case Int8Oid:
    case OidOid:
        return QVariant(qlonglong(integerText(text, length)));
    case Float4Oid:
    case Float8Oid:
        return QVariant(QByteArray::fromRawData(text, length).toDouble());
    case NumericOid: {
        // Whole numbers read as integers (a SUM of millionths), others as reals, as on SQLite.
        const QByteArray number(text, length);
        bool whole = false;
        const qlonglong integer = number.toLongLong(&whole);
        if (whole) {
            return QVariant(integer);
        }
        if (number.contains('.') && !number.contains('e') && !number.contains('E')) {
            const QByteArray integral = number.left(number.indexOf('.'));
            const QByteArray fraction = number.mid(number.indexOf('.') + 1);
            if (fraction.count('0') == fraction.size()) {
                return QVariant(integral.toLongLong());
            }
        }
        return QVariant(number.toDouble());
    }
    case ByteaOid: {
        size_t size = 0;
        unsigned char *bytes = libpq().PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
        const QByteArray data(reinterpret_cast<const char *>(bytes), qsizetype(size));
        libpq().PQfreemem(bytes);
        return QVariant(data);
    }
    default:
        return QVariant(QString::fromUtf8(text, length));
    }
}

Value readValue(const pg_result *result, int row, int column, unsigned int serverType, ColumnType type,
                TextBlocks &texts)
{
    const Libpq &pq = libpq();
    // Only an empty field can be null.
    const int length = pq.PQgetlength(result, row, column);
    if (length == 0 && pq.PQgetisnull(result, row, column)) {
        return Value();
    }
    const char *text = pq.PQgetvalue(result, row, column);
    switch (serverType) {
    case BoolOid:
        return integerToValue(text[0] == 't' ? 1 : 0, type);
    case Int2Oid:
    case Int4Oid:
    case Int8Oid:
    case OidOid:
        // A number read as text is the server's digits, as the number would write them.
        if (type == ColumnType::Text || type == ColumnType::DateTime) {
            return Value(QString::fromLatin1(text, length));
        }
        return integerToValue(integerText(text, length), type);
    case Float4Oid:
    case Float8Oid:
    case NumericOid:
    case ByteaOid:
        return toValue(storedValue(result, row, column), type);
    default:
        return utf8ToValue(QByteArrayView(text, length), type, &texts);
    }
}

ColumnType columnTypeOfTypeName(const QString &schema, const QString &type)
{
    // The shared schema's domains first.
    if (schema == QLatin1String("vintrel")) {
        if (type == QLatin1String("amount")) {
            return ColumnType::Money;
        }
        if (type == QLatin1String("datetime")) {
            return ColumnType::DateTime;
        }
        if (type == QLatin1String("flag")) {
            return ColumnType::Bit;
        }
    }
    if (type == QLatin1String("int2") || type == QLatin1String("int4") || type == QLatin1String("int8")) {
        return ColumnType::Integer;
    }
    if (type == QLatin1String("text") || type == QLatin1String("varchar") || type == QLatin1String("bpchar")) {
        return ColumnType::Text;
    }
    if (type == QLatin1String("numeric")) {
        return ColumnType::Money;
    }
    if (type == QLatin1String("bool")) {
        return ColumnType::Bit;
    }
    if (type.startsWith(QLatin1String("timestamp")) || type == QLatin1String("date")) {
        return ColumnType::DateTime;
    }
    return ColumnType::Unknown;
}

unsigned int parameterType(ColumnType declared)
{
    switch (declared) {
    case ColumnType::Integer:
    case ColumnType::Money:
    case ColumnType::Bit:
        return Int8Oid;
    case ColumnType::Text:
    case ColumnType::DateTime:
        return TextOid;
    case ColumnType::Unknown:
        break;
    }
    return 0;
}

std::optional<TableColumns> readTableColumns(pg_conn *conn, unsigned int oid)
{
    const QByteArray id = QByteArray::number(oid);
    const char *values[] = {id.constData()};
    Result result(libpq().PQexecParams(
        conn,
        "SELECT n.nspname, c.relname, a.attnum, a.attname, tn.nspname, t.typname, "
        "n.oid = pg_my_temp_schema() "
        "FROM pg_class AS c JOIN pg_namespace AS n ON n.oid = c.relnamespace "
        "JOIN pg_attribute AS a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
        "JOIN pg_type AS t ON t.oid = a.atttypid JOIN pg_namespace AS tn ON tn.oid = t.typnamespace "
        "WHERE c.oid = $1::oid",
        1, nullptr, values, nullptr, nullptr, 0));
    if (libpq().PQresultStatus(result.get()) != PGRES_TUPLES_OK || libpq().PQntuples(result.get()) == 0) {
        return std::nullopt;
    }
    TableColumns table;
    const PGresult *rows = result.get();
    const bool temporary = libpq().PQgetvalue(rows, 0, 6)[0] == 't';
    table.database = temporary ? QStringLiteral("TEMP") : QString::fromUtf8(libpq().PQgetvalue(rows, 0, 0)).toUpper();
    table.name = knownSpelling(QString::fromUtf8(libpq().PQgetvalue(rows, 0, 1)));
    for (int row = 0; row < libpq().PQntuples(rows); ++row) {
        TableColumns::Column column;
        column.name = knownSpelling(QString::fromUtf8(libpq().PQgetvalue(rows, row, 3)));
        column.type = columnTypeOfTypeName(QString::fromUtf8(libpq().PQgetvalue(rows, row, 4)),
                                           QString::fromUtf8(libpq().PQgetvalue(rows, row, 5)));
        table.columns.insert(QByteArray(libpq().PQgetvalue(rows, row, 2)).toInt(), column);
    }
    return table;
}

Answers::Answers(pg_conn *conn, const QString &questionAddress, const ServerSession &session)
    : m_conn(conn)
    , m_session(session)
    , m_question(questionAddress)
{ }

void Answers::expect(bool mayWaitForLock)
{
    m_wait = mayWaitForLock ? LockWait::Possible : LockWait::Unlikely;
}

pg_result *Answers::next()
{
    // The wait sleeps on the connection's socket until the server answers (a lock granted ends it), or
    // until the server is to be asked about the statement: first after a moment, then, while it waits for a
    // lock, at the handler's own pace, and while it works ever less often, up to once a second.
    static constexpr int FirstAskMs = 200;
    static constexpr int LongestWorkingPauseMs = 1000;
    // An answer already read needs no clock: the wait is timed from when it first finds none.
    if (!libpq().PQisBusy(m_conn)) {
        return libpq().PQgetResult(m_conn);
    }
    QElapsedTimer waited;
    waited.start();
    qint64 askAt = FirstAskMs;
    qint64 lockWaitFrom = 0; // the last time the statement was found working (a wait began after it)
    int workingPause = FirstAskMs;
    bool told = false; // the handler was told of the wait going on now
    do {
        const bool asks = m_wait == LockWait::Possible && m_session.lockWaitHandler();
        pollfd socket {libpq().PQsocket(m_conn), POLLIN, 0};
        if (socket.fd < 0) {
            break;
        }
        const int ready = poll(&socket, 1, asks ? int(std::max<qint64>(0, askAt - waited.elapsed())) : -1);
        if (ready > 0 || (ready < 0 && errno != EINTR)) {
            if (!libpq().PQconsumeInput(m_conn)) {
                break;
            }
            continue;
        }
        if (!asks || waited.elapsed() < askAt) {
            continue;
        }
        if (m_question.ask(libpq().PQbackendPID(m_conn)) == LockQuestion::Answer::Works) {
            if (std::exchange(told, false)) {
                m_session.lockWaitEnded();
            }
            lockWaitFrom = waited.elapsed();
            askAt = lockWaitFrom + workingPause;
            workingPause = std::min(2 * workingPause, LongestWorkingPauseMs);
            continue;
        }
        const int waitedMs = int(waited.elapsed() - lockWaitFrom);
        told = true;
        if (m_session.lockWaitHandler()(waitedMs)) {
            askAt = waited.elapsed() + m_session.lockWaitPause(waitedMs);
            continue;
        }
        if (PGcancel *cancel = libpq().PQgetCancel(m_conn)) {
            char message[256];
            libpq().PQcancel(cancel, message, sizeof message);
            libpq().PQfreeCancel(cancel);
        }
        m_wait = LockWait::GivenUp;
    } while (libpq().PQisBusy(m_conn));
    m_question.end();
    return libpq().PQgetResult(m_conn);
}

pg_result *Answers::last()
{
    PGresult *answer = nullptr;
    while (PGresult *result = next()) {
        libpq().PQclear(answer);
        answer = result;
    }
    if (!answer) {
        throw lostConnection(m_conn);
    }
    return answer;
}

pg_result *Answers::nextRow(qint64 *changedRows)
{
    Result result(next());
    if (!result) {
        throw lostConnection(m_conn);
    }
    const ExecStatusType status = libpq().PQresultStatus(result.get());
    if (status == PGRES_SINGLE_TUPLE) {
        return result.release();
    }
    // The end of the answer, or its failure: the rest is read, so the session can run what comes next.
    discard();
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        fail(m_conn, result.release());
    }
    *changedRows = QByteArray(libpq().PQcmdTuples(result.get())).toLongLong();
    return nullptr;
}

void Answers::discard() noexcept
{
    while (PGresult *result = next()) {
        libpq().PQclear(result);
    }
}

void Answers::refuseFinishedAfterGivingUp(pg_result *answer)
{
    if (!gaveUp() || libpq().PQtransactionStatus(m_conn) == PQTRANS_IDLE) {
        // Outside a transaction a finished statement stays done: saying otherwise would be untrue.
        return;
    }
    libpq().PQclear(answer);
    throw EngineError(EngineError::ServerFailure,
                      QStringLiteral("canceling statement due to user request (the wait for a lock was given up)"),
                      ErrorClass::Busy);
}

} // namespace hospitaldb::postgres
