// Rewrites the program's own T-SQL statements into SQLite or PostgreSQL: DB..name, TOP n, ISNULL(,
// GETDATE(), DB.DBO.fn(, string +, DELETE without FROM; on PostgreSQL also [name] and LIKE. Handed only
// the program's statements with ? placeholders.
#pragma once

#include "hospitaldb/ServerSession.h"

#include <QString>

namespace db {

class Dialect
{
public:
    // The SQLite form of a T-SQL statement. Texts in quotes and bracketed names are left alone.
    static QString toSqlite(const QString &statement);
    static QString toPostgres(const QString &statement);
    static QString forEngine(hospitaldb::EngineKind engine, const QString &statement);
    // A plain read of one table with FOR UPDATE added (the rows stay locked to the end of the
    // transaction); any other statement as it is. PostgreSQL only.
    static QString lockedForUpdate(const QString &statement);
};

} // namespace db
