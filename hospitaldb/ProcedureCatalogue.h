// Every stored procedure of the stand-in server, keyed by (database, name), and how a called
// name resolves to one.
#pragma once

#include "hospitaldb/Procedure.h"

#include <QHash>
#include <QString>

namespace hospitaldb {

class ProcedureCatalogue
{
public:
    // The process-wide catalogue: the compiled-in procedure files, loaded on first use.
    static ProcedureCatalogue &instance();

    // An empty catalogue (tests build their own).
    ProcedureCatalogue() = default;

    // Adds a procedure; throws EngineError when its database already has one of that name.
    void add(const Procedure &procedure);
    // Reads and adds a procedure file.
    void addFile(const QString &fileName, const QString &text);
    // Reads an engine's own text of a procedure added already ("x.postgres.sql", "x.sqlite.sql").
    void addSibling(const QString &fileName, const QString &text);
    static bool isSiblingFile(const QString &fileName);

    // The procedure of that database and name (both case-insensitive), or nullptr.
    const Procedure *find(const QString &database, const QString &name) const;
    // A called name: "DB..name" or "DB.dbo.name" in that database; a bare name in NUCLEAR,
    // else in the one other database that holds it. Throws EngineError (ProcedureNotFound,
    // AmbiguousProcedure).
    const Procedure &resolve(const QString &calledName) const;

private:
    static QString key(const QString &database, const QString &name);
    const Procedure &resolveAnew(const QString &calledName) const;

    QHash<QString, Procedure> m_procedures;
    // Names as callers wrote them, resolved before: the program calls the same few hundred names over
    // and over. Emptied when a procedure is added (adding may move the procedures); a copy of the
    // catalogue starts without (its procedures are its own).
    struct ResolvedNames : QHash<QString, const Procedure *>
    {
        ResolvedNames() = default;
        ResolvedNames(const ResolvedNames &)
            : QHash()
        { }
        ResolvedNames &operator=(const ResolvedNames &)
        {
            clear();
            return *this;
        }
    };
    mutable ResolvedNames m_resolved;
};

} // namespace hospitaldb
