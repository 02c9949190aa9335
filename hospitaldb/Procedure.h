// One stored procedure of the stand-in server: its database, name, parameters, what its
// caller may update, and its body (SQLite statements) or a C++ function.
#pragma once

#include "hospitaldb/ResultSet.h"
#include "hospitaldb/ServerSession.h"
#include "hospitaldb/StorageForm.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace hospitaldb {

class ServerSession;
class Statement;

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
    QString body; // the portable text
    QString postgresBody; // a PostgreSQL sibling's text, when the procedure has one
    QString sqliteBody; // a SQLite sibling's text, when the procedure has one
    Native function;

    // The text an engine runs: its sibling's, else the portable one.
    const QString &bodyFor(EngineKind engine) const;
    // That text's statements (filled by finish()).
    const QStringList &statementsFor(EngineKind engine) const;
    // Whether any statement of an engine's text writes (a native procedure counts as writing).
    bool writesOn(EngineKind engine) const;
    // Whether it writes more than the connection's own work tables (which need no write lock).
    bool writesSharedOn(EngineKind engine) const;
    // For a procedure that is one plain DELETE on that engine: the read that answers whether it would
    // remove a row (sqlDeleteCheck); empty otherwise.
    const QString &deleteCheckFor(EngineKind engine) const;
    // Splits the texts into statements; the catalogue calls it when it adds the procedure.
    void finish();

    // The position of a parameter by name, case-insensitively; -1 when there is none.
    int parameterIndex(const QString &parameterName) const;
    // For each parameter of a statement prepared from this procedure's text (1…n as the statement names
    // them), the position of the procedure's parameter it takes. Throws EngineError naming a parameter
    // that is not the procedure's.
    QList<int> bindingPositions(const Statement &statement) const;
    // The same for statement `index` of an engine's text (statementsFor), worked out at its first use:
    // an engine names the parameters of a text alike every time.
    const QList<int> &bindingPositions(EngineKind engine, qsizetype index, const Statement &statement) const;
    // "DB..name", as it reads in messages.
    QString qualifiedName() const { return database + QStringLiteral("..") + name; }

private:
    QStringList m_statements[2];
    bool m_writes[2] = {true, true};
    bool m_writesShared[2] = {true, true};
    QString m_deleteCheck[2];
    // bindingPositions of each statement, by engine; filled as the statements are first bound.
    mutable QList<std::optional<QList<int>>> m_bindings[2];
};

} // namespace hospitaldb
