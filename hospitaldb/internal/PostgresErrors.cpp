// The server's SQLSTATEs and libpq's connection failures mapped to the stand-in's error classes.
#include "hospitaldb/internal/PostgresErrors.h"

#include "hospitaldb/PostgresSession.h"
#include "hospitaldb/internal/Libpq.h"
#include "hospitaldb/internal/PostgresConnection.h"

#include <QRegularExpression>

namespace hospitaldb {

QString withoutPassword(const QString &connectionString)
{
    QString text = connectionString;
    // Both patterns are static, so each is compiled once and shared by every call. The keyword
    // match ignores case, so PASSWORD= is hidden as well.
    static const QRegularExpression keyword(QStringLiteral("password\\s*=\\s*('([^'\\\\]|\\\\.)*'|\\S*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression uri(QStringLiteral("(://[^:/@]*):[^@/]*@"));
    text.replace(keyword, QStringLiteral("password=…"));
    text.replace(uri, QStringLiteral("\\1@"));
    return text;
}

namespace postgres {

// The tests run in order and the first match wins, so each exact code must come before the prefix
// that contains it. "42501" is AccessDenied and "42P01" is MissingObject only because both are
// tested before the "42" prefix gives Statement. An empty state, which libpq leaves for failures
// of its own, matches nothing and is General.
ErrorClass classOfState(const QString &state)
{
    if (state.startsWith(QLatin1String("23"))) {
        return ErrorClass::Constraint;
    }
    if (state.startsWith(QLatin1String("22"))) {
        return ErrorClass::Conversion;
    }
    // A lock not granted in time, a deadlock, a serialization failure, a cancelled statement.
    if (state == QLatin1String("55P03") || state == QLatin1String("40P01") || state == QLatin1String("40001")
        || state == QLatin1String("57014")) {
        return ErrorClass::Busy;
    }
    if (state.startsWith(QLatin1String("28")) || state == QLatin1String("42501")) {
        return ErrorClass::AccessDenied;
    }
    if (state == QLatin1String("3D000") || state == QLatin1String("3F000")) {
        return ErrorClass::MissingDatabase;
    }
    // Connection exceptions, and the server shutting down or restarting.
    if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P"))) {
        return ErrorClass::ConnectionLost;
    }
    if (state == QLatin1String("XX001") || state == QLatin1String("XX002")) {
        return ErrorClass::Damaged;
    }
    if (state == QLatin1String("25006")) {
        return ErrorClass::ReadOnly;
    }
    if (state == QLatin1String("53100") || state == QLatin1String("58030")) {
        return ErrorClass::DiskFull;
    }
    if (state == QLatin1String("42P01") || state == QLatin1String("42703")) {
        return ErrorClass::MissingObject;
    }
    if (state.startsWith(QLatin1String("42")) || state.startsWith(QLatin1String("0A"))) {
        return ErrorClass::Statement;
    }
    return ErrorClass::General;
}

// Searches libpq's message, and the first test that matches wins. A mention of a certificate (in
// any case) comes first, then the refused sign-ins, then a missing database; anything else is
// taken as a server that cannot be reached. A message holding both "role" and "does not exist"
// counts as a refused sign-in before the database test is reached. The user sees the connection
// string with its password hidden; libpq's trimmed message goes along unchanged.
EngineError connectFailure(const QString &connectionString, const QString &libpqMessage)
{
    const QString server = withoutPassword(connectionString);
    const QString detail = libpqMessage.trimmed();
    if (detail.contains(QLatin1String("certificate"), Qt::CaseInsensitive)) {
        return EngineError::worded(
            EngineError::ServerFailure,
            QStringLiteral("The database server's certificate was refused (%1): this workstation could not "
                           "confirm that the server is the hospital's. Ask the administrator to check the server's "
                           "certificate and the root certificate VINTREL_SERVER names (sslrootcert).")
                .arg(server),
            ErrorClass::AccessDenied, detail);
    }
    if (detail.contains(QLatin1String("password authentication failed"))
        || detail.contains(QLatin1String("no password supplied"))
        || (detail.contains(QLatin1String("role")) && detail.contains(QLatin1String("does not exist")))
        || detail.contains(QLatin1String("pg_hba.conf")) || detail.contains(QLatin1String("permission denied"))) {
        return EngineError::worded(
            EngineError::ServerFailure,
            QStringLiteral("The database server refused the sign-in of the program's role (%1). Check the "
                           "role named in VINTREL_SERVER and its password in PGPASSWORD or the password "
                           "file (~/.pgpass, PGPASSFILE).")
                .arg(server),
            ErrorClass::AccessDenied, detail);
    }
    if (detail.contains(QLatin1String("database")) && detail.contains(QLatin1String("does not exist"))) {
        return EngineError::worded(
            EngineError::ServerFailure,
            QStringLiteral("The database named in VINTREL_SERVER does not exist on the server (%1). Ask the "
                           "server's administrator to create it, owned by the program's role, then run "
                           "vintrel-db init with that connection string.")
                .arg(server),
            ErrorClass::MissingDatabase, detail);
    }
    return EngineError::worded(EngineError::ServerFailure,
                               QStringLiteral("The database server cannot be reached (%1). Check that it is running "
                                              "and that VINTREL_SERVER names its host and port.")
                                   .arg(server),
                               ErrorClass::CannotReach, detail);
}

// Each field is copied out of the result before PQclear frees it, because the fields point into
// the result. With no primary message (a null result, say) the connection's own message is used
// instead. A detail, when there is one, follows the message after a space.
void fail(pg_conn *conn, pg_result *failed)
{
    const QString state = QString::fromUtf8(libpq().PQresultErrorField(failed, PG_DIAG_SQLSTATE));
    QString message = QString::fromUtf8(libpq().PQresultErrorField(failed, PG_DIAG_MESSAGE_PRIMARY));
    if (message.isEmpty()) {
        message = QString::fromUtf8(libpq().PQerrorMessage(conn)).trimmed();
    }
    const QString detail = QString::fromUtf8(libpq().PQresultErrorField(failed, PG_DIAG_MESSAGE_DETAIL));
    if (!detail.isEmpty()) {
        message += QLatin1Char(' ') + detail;
    }
    const QString schema = QString::fromUtf8(libpq().PQresultErrorField(failed, PG_DIAG_SCHEMA_NAME));
    libpq().PQclear(failed);
    ErrorClass errorClass = classOfState(state);
    if (state.isEmpty() && libpq().PQstatus(conn) == CONNECTION_OK) {
        // A failure libpq reports itself (no state from the server), such as a command it could not
        // send: the server's end of the connection may be waiting to be read.
        readPendingInput(conn);
    }
    // Checked after the pending input is read, because that read can be what finds the connection
    // closed. A lost connection then overrides whatever class the state gave.
    if (libpq().PQstatus(conn) == CONNECTION_BAD) {
        errorClass = ErrorClass::ConnectionLost;
    }
    throw EngineError(EngineError::ServerFailure, message, errorClass, schema);
}

EngineError lostConnection(pg_conn *conn)
{
    return EngineError(EngineError::ServerFailure, QString::fromUtf8(libpq().PQerrorMessage(conn)).trimmed(),
                       ErrorClass::ConnectionLost);
}

// 0A000 on its own only means an unsupported feature. It counts as stale only when it comes from
// the plan cache's revalidation or its message speaks of a cached plan. A missing field reads as
// an empty array and matches neither code.
bool isStalePrepared(const pg_result *result)
{
    // 26000: the prepared statement does not exist; 0A000 from the plan cache: a table changed shape.
    const QByteArray state = libpq().PQresultErrorField(result, PG_DIAG_SQLSTATE);
    if (state == "26000") {
        return true;
    }
    return state == "0A000"
        && (QByteArray(libpq().PQresultErrorField(result, PG_DIAG_SOURCE_FUNCTION)) == "RevalidateCachedQuery"
            || QByteArray(libpq().PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)).contains("cached plan"));
}

} // namespace postgres
} // namespace hospitaldb
