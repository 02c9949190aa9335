// A stored procedure's statement run on the engine's own handle: the bare SQLite cost of a call.
#include "bench/support/BareProcedure.h"

#include "hospitaldb/Procedure.h"
#include "hospitaldb/ProcedureCatalogue.h"
#include "hospitaldb/SqliteStatement.h"
#include "hospitaldb/StorageForm.h"

#include <benchmark/benchmark.h>

namespace bench {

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

BareProcedure::BareProcedure(const QString &folder, const QString &procedure)
    : m_procedure(hospitaldb::ProcedureCatalogue::instance().resolve(procedure))
    , m_body(m_procedure.body.toUtf8())
    , m_session(folder)
{ }

qint64 BareProcedure::run(const QList<Value> &arguments)
{
    hospitaldb::SqliteStatement statement(m_session.handle(), m_body.constData());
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
    const qint64 rows = readAll(statement);
    statement.reset();
    return rows;
}

} // namespace bench
