// Runs a stored procedure on a connection: arguments bound by name, atomically.
#include "hospitaldb/ProcedureRunner.h"

#include "hospitaldb/EngineError.h"
#include "hospitaldb/ServerSession.h"
#include "hospitaldb/Statement.h"

#include <sqlite3.h>

namespace hospitaldb {

namespace {

const QString Savepoint = QStringLiteral("procedure_call");

// Whether every statement of the body only reads; a statement that cannot be prepared before
// the ones ahead of it have run (it uses a table they create) counts as writing.
bool onlyReads(sqlite3 *db, const QByteArray &body)
{
    const char *cursor = body.constData();
    try {
        while (*cursor) {
            const char *tail = nullptr;
            const Statement statement(db, cursor, &tail);
            if (!statement.isReadOnly()) {
                return false;
            }
            cursor = tail;
        }
    } catch (const EngineError &) {
        return false;
    }
    return true;
}

void bindArguments(Statement &statement, const Procedure &procedure, const QList<Value> &arguments)
{
    for (int index = 1; index <= statement.parameterCount(); ++index) {
        const QString name = statement.parameterName(index);
        const int position = procedure.parameterIndex(name);
        if (position < 0) {
            throw EngineError(SQLITE_ERROR,
                              QStringLiteral("Procedure %1 uses '%2', which is not one of its parameters.")
                                  .arg(procedure.qualifiedName(), name.isEmpty() ? QStringLiteral("?") : name));
        }
        const ProcedureParameter &parameter = procedure.parameters[position];
        try {
            statement.bind(index, toStored(arguments[position], parameter.type));
        } catch (const EngineError &error) {
            throw EngineError(error.number(),
                              QStringLiteral("Procedure %1, parameter @%2: %3")
                                  .arg(procedure.qualifiedName(), parameter.name, error.message()));
        }
    }
}

ResultSet runBody(ServerSession &session, const Procedure &procedure, const QByteArray &body,
                  const QList<Value> &arguments)
{
    ResultSet result;
    const char *cursor = body.constData();
    while (*cursor) {
        const char *tail = nullptr;
        Statement statement(session.handle(), cursor, &tail);
        cursor = tail;
        if (statement.isEmpty()) {
            continue;
        }
        if (statement.isTransactionControl()) {
            throw EngineError(
                EngineError::NotAllowed,
                QStringLiteral("Procedure %1 may not begin or end transactions.").arg(procedure.qualifiedName()));
        }
        bindArguments(statement, procedure, arguments);
        if (statement.columnCount() > 0) {
            result = ResultSet::readAll(statement, procedure.columnTypes);
        } else {
            while (statement.step()) { }
            statement.reset();
        }
    }
    return result;
}

// Runs cleanup statements after a failure; their own failure (the engine may already have
// rolled back) must not hide the first one.
void quietly(ServerSession &session, const QString &sql)
{
    try {
        session.run(sql);
    } catch (const EngineError &) { }
}

} // namespace

ResultSet ProcedureRunner::run(ServerSession &session, const Procedure &procedure, const QList<Value> &arguments)
{
    if (arguments.size() > procedure.parameters.size()) {
        throw EngineError(
            EngineError::TooManyArguments,
            QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(procedure.name));
    }
    QList<Value> full = arguments;
    full.resize(procedure.parameters.size());

    const QByteArray body = procedure.body.toUtf8();
    const bool ownTransaction = !session.inTransaction() && (procedure.function || !onlyReads(session.handle(), body));
    session.run(ownTransaction ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT ") + Savepoint);
    ResultSet result;
    try {
        result = procedure.function ? procedure.function(session, full) : runBody(session, procedure, body, full);
        session.run(ownTransaction ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + Savepoint);
    } catch (...) {
        if (ownTransaction) {
            if (session.inTransaction()) {
                quietly(session, QStringLiteral("ROLLBACK"));
            }
        } else {
            quietly(session, QStringLiteral("ROLLBACK TO ") + Savepoint);
            quietly(session, QStringLiteral("RELEASE ") + Savepoint);
        }
        throw;
    }
    if (procedure.updates.isValid() && result.hasColumns()) {
        result.setUpdateTarget(procedure.updates);
    }
    return result;
}

} // namespace hospitaldb
