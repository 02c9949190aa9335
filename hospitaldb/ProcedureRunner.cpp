// Runs a stored procedure on a connection: arguments bound by name, atomically.
#include "hospitaldb/ProcedureRunner.h"

#include "hospitaldb/EngineError.h"
#include "hospitaldb/ServerSession.h"

namespace hospitaldb {

namespace {

const QString Savepoint = QStringLiteral("procedure_call");

void bindArguments(Statement &statement, const Procedure &procedure, const QList<Value> &arguments)
{
    for (int index = 1; index <= statement.parameterCount(); ++index) {
        const QString name = statement.parameterName(index);
        const int position = procedure.parameterIndex(name);
        if (position < 0) {
            throw EngineError(EngineError::NotAllowed,
                              QStringLiteral("Procedure %1 uses '%2', which is not one of its parameters.")
                                  .arg(procedure.qualifiedName(), name.isEmpty() ? QStringLiteral("?") : name));
        }
        const ProcedureParameter &parameter = procedure.parameters[position];
        try {
            statement.bind(index, toStored(arguments[position], parameter.type), parameter.type);
        } catch (const EngineError &error) {
            throw EngineError(error.number(),
                              QStringLiteral("Procedure %1, parameter @%2: %3")
                                  .arg(procedure.qualifiedName(), parameter.name, error.message()),
                              error.errorClass());
        }
    }
}

ResultSet runBody(ServerSession &session, const Procedure &procedure, const QList<Value> &arguments)
{
    ResultSet result;
    for (const QString &text : procedure.statementsFor(session.kind())) {
        const std::unique_ptr<Statement> statement = session.prepare(text);
        if (statement->isTransactionControl()) {
            throw EngineError(
                EngineError::NotAllowed,
                QStringLiteral("Procedure %1 may not begin or end transactions.").arg(procedure.qualifiedName()));
        }
        bindArguments(*statement, procedure, arguments);
        ResultSet rows = ResultSet::readAll(*statement, procedure.columnTypes);
        if (rows.hasColumns()) {
            result = std::move(rows);
        }
    }
    return result;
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

    const bool single = !procedure.function && procedure.statementsFor(session.kind()).size() == 1;
    const Writes writes = !procedure.writesOn(session.kind())     ? Writes::Nothing
        : procedure.writesSharedOn(session.kind())                 ? Writes::Shared
                                                                   : Writes::WorkTables;
    AtomicScope scope(session, Savepoint, writes, single);
    ResultSet result = procedure.function ? procedure.function(session, full) : runBody(session, procedure, full);
    scope.commit();
    if (procedure.updates.isValid() && result.hasColumns()) {
        result.setUpdateTarget(procedure.updates);
    }
    return result;
}

} // namespace hospitaldb
