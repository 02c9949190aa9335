// A stored procedure's statement run on the engine's own handle: the bare SQLite cost of a call.
#pragma once

#include "hospitaldb/SqliteSession.h"
#include "hospitaldb/SqliteStatement.h"
#include "platform/value/Value.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace benchmark {
class State;
}
namespace db {
class Recordset;
}
namespace hospitaldb {
class Statement;
class Procedure;
} // namespace hospitaldb

namespace bench {

// Steps the statement to its end, reading every column of every row; returns the rows.
qint64 readAll(hospitaldb::Statement &statement);
// A benchmark of the procedure's call read up to its first row (as the window's polls read theirs), kept
// prepared on a session of its own; counts whether a row was found.
void runFirstRow(benchmark::State &state, const QString &folder, const QString &procedure,
                 const QList<Value> &arguments = {});
// Every field of every row of a recordset from where it stands, as the program's lists read them; a
// closed recordset has none. Returns the rows.
qint64 readAll(db::Recordset rows);

// The procedure's body bound and stepped on a session of its own, without the connection's call log,
// savepoint and values. The program keeps its statements prepared, so the like-for-like anchor keeps
// the body prepared too; preparing it on every call is the cost the program's statement cache saves.
class BareProcedure
{
public:
    enum class Preparing { Once, EveryCall };

    BareProcedure(const QString &folder, const QString &procedure, Preparing preparing = Preparing::Once);

    // One call: the arguments bound by the procedure's parameter names (as text, or in its type's stored
    // form for a typed parameter), every row read. Returns the rows.
    qint64 run(const QList<Value> &arguments = {});
    // One call read up to its first row only, as the polls read: whether there is one.
    bool firstRow(const QList<Value> &arguments = {});

private:
    hospitaldb::SqliteStatement &bound(const QList<Value> &arguments);

    const hospitaldb::Procedure &m_procedure;
    QByteArray m_body;
    hospitaldb::SqliteSession m_session;
    Preparing m_preparing;
    std::optional<hospitaldb::SqliteStatement> m_statement;
};

} // namespace bench
