// Runs a stored procedure on a connection: arguments bound by name, atomically.
#include "hospitaldb/ProcedureRunner.h"

#include "hospitaldb/EngineError.h"
#include "hospitaldb/ServerSession.h"

#include <optional>

namespace hospitaldb {

namespace {

const QString Savepoint = QStringLiteral("procedure_call");

// Binds each parameter of the statement to the procedure's argument at `positions` (a missing
// trailing argument is null).
void bindArguments(Statement &statement, const Procedure &procedure, const QList<int> &positions,
                   const QList<Value> &arguments)
{
    static const Value Null;
    for (int index = 1; index <= int(positions.size()); ++index) {
        const int position = positions[index - 1];
        const ProcedureParameter &parameter = procedure.parameters[position];
        try {
            statement.bind(index, toStored(position < arguments.size() ? arguments[position] : Null, parameter.type),
                           parameter.type);
        } catch (const EngineError &error) {
            if (error.isWorded()) {
                throw;
            }
            throw EngineError(error.number(),
                              QStringLiteral("Procedure %1, parameter @%2: %3")
                                  .arg(procedure.qualifiedName(), parameter.name, error.message()),
                              error.errorClass());
        }
    }
}

// A statement of the procedure (the deleteCheck's text, or statement `index` of the engine's text), prepared
// and bound.
std::unique_ptr<Statement> prepared(ServerSession &session, const Procedure &procedure, const QString &text,
                                    std::optional<qsizetype> index, const QList<Value> &arguments)
{
    std::unique_ptr<Statement> statement = session.prepare(text);
    if (statement->isTransactionControl()) {
        throw EngineError(
            EngineError::NotAllowed,
            QStringLiteral("Procedure %1 may not begin or end transactions.").arg(procedure.qualifiedName()));
    }
    if (index) {
        bindArguments(*statement, procedure, procedure.bindingPositions(session.kind(), *index, *statement), arguments);
    } else {
        bindArguments(*statement, procedure, procedure.bindingPositions(*statement), arguments);
    }
    return statement;
}

} // namespace

ResultSet ProcedureRunner::run(ServerSession &session, const Procedure &procedure, const QList<Value> &arguments)
{
    const std::unique_ptr<ResultStream> rows = open(session, procedure, arguments, ResultStream::Fetch::Whole);
    // Only rows that can be written back keep their stored forms.
    const bool writable = procedure.updates.isValid() || singleSourceTable(rows->columns()).isValid();
    ResultSet result = rows->readAll(writable ? ResultSet::StoredForms::Kept : ResultSet::StoredForms::Dropped);
    if (procedure.updates.isValid() && result.hasColumns()) {
        result.setUpdateTarget(procedure.updates);
    }
    return result;
}

std::unique_ptr<ResultStream> ProcedureRunner::open(ServerSession &session, const Procedure &procedure,
                                                    const QList<Value> &arguments, ResultStream::Fetch fetch)
{
    if (arguments.size() > procedure.parameters.size()) {
        throw EngineError(
            EngineError::TooManyArguments,
            QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(procedure.name));
    }
    const QStringList &statements = procedure.statementsFor(session.kind());
    const bool single = statements.size() == 1;
    const Writes writes = !procedure.writesOn(session.kind()) ? Writes::Nothing
        : procedure.writesSharedOn(session.kind())            ? Writes::Shared
                                                              : Writes::WorkTables;
    // On the data folder a writing transaction locks every database file and its commit syncs them all,
    // also when nothing changed: a lone DELETE first asks whether it would remove anything, and one that
    // would not is not run (the answer it would give is the same: no rows).
    const QString &deleteCheck = procedure.deleteCheckFor(session.kind());
    if (writes == Writes::Shared && session.kind() == EngineKind::Sqlite && !deleteCheck.isEmpty()
        && !session.inTransaction()) {
        const std::unique_ptr<Statement> check = prepared(session, procedure, deleteCheck, std::nullopt, arguments);
        const bool wouldDelete = check->step() && check->stored(0).toLongLong() != 0;
        check->reset();
        if (!wouldDelete) {
            return std::make_unique<ResultStream>(ResultSet());
        }
    }
    // A read outside any scope of its own leaves nothing to hold: no scope is made for it.
    std::unique_ptr<AtomicScope> scope;
    if (!AtomicScope::isBare(session, writes, single)) {
        scope = std::make_unique<AtomicScope>(session, Savepoint, writes, single);
    }
    const auto finished = [&](ResultSet rows) {
        if (scope) {
            scope->commit();
        }
        return std::make_unique<ResultStream>(std::move(rows));
    };
    // The rows are the last statement's that returns rows (made only for a procedure of several
    // statements: most have one).
    std::optional<ResultSet> earlier;
    for (qsizetype i = 0; i + 1 < statements.size(); ++i) {
        ResultSet rows
            = ResultSet::readAll(*prepared(session, procedure, statements[i], i, arguments), procedure.columnTypes);
        if (rows.hasColumns()) {
            earlier = std::move(rows);
        }
    }
    if (statements.isEmpty()) {
        return finished(ResultSet());
    }
    auto last = std::make_unique<ResultStream>(
        prepared(session, procedure, statements.last(), statements.size() - 1, arguments), procedure.columnTypes,
        writes == Writes::Shared ? ResultStream::Fetch::Whole : fetch);
    if (!last->hasColumns()) {
        return finished(earlier ? std::move(*earlier) : ResultSet());
    }
    if (writes == Writes::Shared) {
        return finished(last->readAll());
    }
    last->holdScope(std::move(scope));
    return last;
}

} // namespace hospitaldb
