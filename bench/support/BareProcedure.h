// A stored procedure's statement run on the engine's own handle: the bare SQLite cost of a call.
#pragma once

#include "hospitaldb/SqliteSession.h"
#include "platform/value/Value.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace hospitaldb {
class Statement;
class Procedure;
} // namespace hospitaldb

namespace bench {

// Steps the statement to its end, reading every column of every row; returns the rows.
qint64 readAll(hospitaldb::Statement &statement);

// The procedure's body prepared, bound and stepped on a session of its own, without the connection's
// call log, savepoint and values.
class BareProcedure
{
public:
    BareProcedure(const QString &folder, const QString &procedure);

    // One call: the body prepared, the arguments bound by the procedure's parameter names (as text,
    // or in its type's stored form for a typed parameter), every row read. Returns the rows.
    qint64 run(const QList<Value> &arguments = {});

private:
    const hospitaldb::Procedure &m_procedure;
    QByteArray m_body;
    hospitaldb::SqliteSession m_session;
};

} // namespace bench
