// One stored procedure of the stand-in server: its database, name, parameters, what its
// caller may update, and its body (SQLite statements) or a C++ function.
#pragma once

#include "hospitaldb/ResultSet.h"
#include "hospitaldb/StorageForm.h"

#include <QList>
#include <QString>
#include <functional>

namespace hospitaldb {

class ServerSession;

struct ProcedureParameter
{
    QString name;
    ColumnType type = ColumnType::Unknown; // Unknown: bound as the caller's value is
};

class Procedure
{
public:
    // A procedure written in C++: gets the connection and the arguments (missing trailing
    // ones already null) and answers its rows.
    using Native = std::function<ResultSet(ServerSession &session, const QList<Value> &arguments)>;

    // Reads a procedure file: the header comment, then the body. `fileName` names the
    // procedure unless the header does. Throws EngineError when the header is incomplete.
    static Procedure parse(const QString &fileName, const QString &text);
    static Procedure native(const QString &database, const QString &name, const QList<ProcedureParameter> &parameters,
                            const Native &function);

    QString database;
    QString name;
    QList<ProcedureParameter> parameters;
    UpdateTarget updates; // valid when the caller may update the rows it returns
    ColumnTypes columnTypes; // types of computed result columns
    QString body;
    Native function;

    // The position of a parameter by name, case-insensitively; -1 when there is none.
    int parameterIndex(const QString &parameterName) const;
    // "DB..name", as it reads in messages.
    QString qualifiedName() const { return database + QStringLiteral("..") + name; }
};

} // namespace hospitaldb
