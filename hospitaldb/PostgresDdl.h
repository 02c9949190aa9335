// The schema files' DDL as PostgreSQL takes it, and the creation of a server's schemas.
#pragma once

#include "hospitaldb/StorageForm.h"

#include <QString>

namespace hospitaldb {

class PostgresSession;

// Rewrites portable DDL (see schema/README.md) for PostgreSQL: column types to the storage domains,
// INTEGER PRIMARY KEY to an identity, COLLATE NOCASE to the case-insensitive collation.
QString postgresDdl(const QString &ddl);

// Creates the shared schema vintrel and one schema per hospital database with its tables in the
// session's database, in one transaction. Throws EngineError; fails when a schema exists already.
void createServerSchemas(PostgresSession &session);

// The statements that create the functions searches recheck their index ranges with
// (schema/SEARCH.postgres.sql), which a server made before them lacks.
QString postgresSearchFunctions();

// The spelling the schema and procedure files give a name that PostgreSQL reports in lower case
// ("chargeslip" is "ChargeSlip"); the name itself when no file has it.
QString knownSpelling(const QString &lowerCaseName);

} // namespace hospitaldb

namespace hospitaldb {

// The type the schema files declare for every column of that name, when they all agree; Unknown
// otherwise. A server reports no table for a column that passed through a UNION, as SQLite does
// (it keeps the first branch's declared type): the name then says what the column holds.
ColumnType declaredTypeOfName(const QString &lowerCaseName);

} // namespace hospitaldb
