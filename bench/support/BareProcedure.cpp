// A stored procedure's statement run on the engine's own handle: the bare SQLite cost of a call.
#include "bench/support/BareProcedure.h"

#include "hospitaldb/Procedure.h"
#include "hospitaldb/ProcedureCatalogue.h"
#include "hospitaldb/StorageForm.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>

namespace bench {

// Each column's stored value goes through DoNotOptimize, so the compiler cannot drop the reads and
// their cost stays in the timing; a statement with no rows returns 0.
qint64 readAll(hospitaldb::Statement &statement)
{
    qint64 rows = 0;
    while (statement.step()) {
        for (int c = 0; c < statement.columnCount(); ++c) {
            benchmark::DoNotOptimize(statement.stored(c));
        }
        ++rows;
    }
    return rows;
}

// The BareProcedure is built before the timed loop, so resolving the procedure and opening the
// session stay outside the timing. With the default Preparing::Once, only the first iteration
// prepares the body. The counter reports the last iteration's result.
void runFirstRow(benchmark::State &state, const QString &folder, const QString &procedure,
                 const QList<Value> &arguments)
{
    BareProcedure bare(folder, procedure);
    bool found = false;
    for (auto _ : state) {
        found = bare.firstRow(arguments);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found ? 1 : 0;
}

// The loop stops when State() is 0 before Eof() is asked, so a closed recordset counts 0 rows.
qint64 readAll(db::Recordset rows)
{
    qint64 count = 0;
    for (; rows.State() != 0 && !rows.Eof(); rows.MoveNext()) {
        for (int field = 0; field < rows.fieldCount(); ++field) {
            benchmark::DoNotOptimize(rows.field(field));
        }
        ++count;
    }
    return count;
}

// Members are initialised in declaration order, so m_procedure is resolved before m_body takes its
// body's UTF-8. The body's bytes stay in a member for as long as statements are prepared from its
// constData().
BareProcedure::BareProcedure(const QString &folder, const QString &procedure, Preparing preparing)
    : m_procedure(hospitaldb::ProcedureCatalogue::instance().resolve(procedure))
    , m_body(m_procedure.body.toUtf8())
    , m_session(folder)
    , m_preparing(preparing)
{ }

// The body is prepared on the first call, and again on every call under Preparing::EveryCall.
// Otherwise the kept statement is reused, which works because run and firstRow reset it after each
// use.
hospitaldb::SqliteStatement &BareProcedure::bound(const QList<Value> &arguments)
{
    if (m_preparing == Preparing::EveryCall || !m_statement) {
        // The optional is emptied first, so the old statement is destroyed before the new one is
        // made on the same handle.
        m_statement.reset();
        m_statement.emplace(m_session.handle(), m_body.constData());
    }
    hospitaldb::SqliteStatement &statement = *m_statement;
    // Parameter indexes start at 1. Each parameter name maps to a position in the procedure's
    // list. A name the procedure lacks (negative position) or an argument the caller didn't pass
    // is bound as a null QVariant. For example, with parameters (a, b) and one argument, b is
    // bound null.
    for (int i = 1; i <= statement.parameterCount(); ++i) {
        const int position = m_procedure.parameterIndex(statement.parameterName(i));
        if (position < 0 || position >= arguments.size()) {
            statement.bind(i, QVariant());
            continue;
        }
        // A typed parameter gets its type's stored form, as the connection gives it; the others the text.
        const hospitaldb::ColumnType type = m_procedure.parameters[position].type;
        statement.bind(i,
                       type == hospitaldb::ColumnType::Unknown ? QVariant(arguments[position].toString())
                                                               : hospitaldb::toStored(arguments[position], type));
    }
    return statement;
}

qint64 BareProcedure::run(const QList<Value> &arguments)
{
    hospitaldb::SqliteStatement &statement = bound(arguments);
    const qint64 rows = readAll(statement);
    // The statement is reset after reading, so the kept statement can be bound and stepped again
    // on the next call.
    statement.reset();
    return rows;
}

bool BareProcedure::firstRow(const QList<Value> &arguments)
{
    hospitaldb::SqliteStatement &statement = bound(arguments);
    // Only one step is taken; reset then drops the rows never read.
    const bool found = statement.step();
    statement.reset();
    return found;
}

} // namespace bench
