// A connection to the stand-in hospital server (a data folder or a PostgreSQL server): plain statements, stored
// procedures, recordsets and transactions, every value bound and every call logged.
#pragma once

#include "hospitaldb/ResultSet.h"
#include "hospitaldb/ResultStream.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowStream.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <memory>

namespace db {

class ConnectionCore;

using ColumnType = hospitaldb::ColumnType;
// Types for result columns the engine cannot type (SUM(Amount) is Money), by column name.
using ColumnTypes = hospitaldb::ColumnTypes;

// A handle: copies refer to the same connection, so a transaction begun through one covers all.
class Connection
{
public:
    // A closed connection.
    Connection();
    // Opens one at once; see Open.
    explicit Connection(const QString &connectionString);

    // Opens the data folder or server a connection string names ("Data Source=<folder>",
    // "Server={<libpq connection string>}", or the folder or libpq connection string itself). Throws
    // DbError saying what is missing or refused.
    void Open(const QString &connectionString);
    // Rolls back an open transaction and closes; recordsets keep their rows but cannot update.
    void Close();
    // 1 open, 0 closed.
    int State() const;
    // "Data Source=<folder>;Initial Catalog=NUCLEAR" (or "Server={…};…"), from which another
    // connection can be opened.
    QString ConnectionString() const;
    QString DefaultDatabase() const;
    // Only "NUCLEAR" (any case): bare names are the department database's.
    void setDefaultDatabase(const QString &name);

    // Runs one plain T-SQL statement with ? placeholders bound to the values in order; rows it
    // returns come back read-only.
    Recordset execute(const QString &sql, const QList<Value> &parameters = {});
    // As execute, and the rows can be changed when they all come from one table.
    Recordset open(const QString &sql, const QList<Value> &parameters = {}, const ColumnTypes &types = {});
    // Runs a stored procedure ("sp_X", "DB..sp_X") with its arguments in order; missing
    // trailing arguments are null. Its rows are updatable when the procedure declares its table.
    Recordset call(const QString &procedure, const QList<Value> &arguments = {});
    // How many rows of a stream its caller reads: any number (a report), handed over one at a time as a
    // server sends them so that memory stays bounded, or few: a poll's first row, a list of at most a few
    // hundred. A server then sends its whole answer as one result, which costs far less to read, and to
    // end early, than one result per row. The data folder steps no further than the rows read either way.
    enum class Rows { Any, Few };

    // As open and call, for a caller that reads rows once in order: the rows come as the engine
    // steps through them, with no snapshot kept. Logged, checked and run as open and call are.
    RowStream stream(const QString &sql, const QList<Value> &parameters = {}, const ColumnTypes &types = {});
    RowStream streamCall(const QString &procedure, const QList<Value> &arguments = {}, Rows expected = Rows::Any);

    // A writing transaction (IMMEDIATE: counters read inside it are this connection's alone).
    // wholeOnly: see Transaction.
    void beginTrans(bool wholeOnly = false);
    // Throws DbError EngineRolledBack when the engine already rolled the transaction back.
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const;

    // Whether two handles refer to the same connection.
    bool operator==(const Connection &other) const { return m_core == other.m_core; }

    // The program's own connection: a component opened with the same connection string (the person
    // look-up, the chart) shares it, so that a workstation holds one connection to the server. Another
    // call replaces it; the sharing ends when the program's connection is gone or closed.
    static void shareAsProgram(const Connection &connection);
    // A connection for a component: a handle to the program's own when `connectionString` equals its
    // ConnectionString(), else one opened now (see Open).
    static Connection openShared(const QString &connectionString);

private:
    Recordset run(const QString &sql, const QList<Value> &parameters, const ColumnTypes &types, bool updatable);
    // The call logged, the connection checked, the statement prepared, bound and run to its first row.
    hospitaldb::ResultStream started(const QString &sql, const QList<Value> &parameters, const ColumnTypes &types,
                                     bool updatable, hospitaldb::ResultStream::Fetch fetch);

    std::shared_ptr<ConnectionCore> m_core;
    QString m_defaultDatabase = QStringLiteral("NUCLEAR");
};

} // namespace db
