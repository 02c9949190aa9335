// Rewrites the program's own T-SQL statements into SQLite: DB..name, TOP n, ISNULL(, GETDATE(),
// DB.DBO.fn(, string +, DELETE without FROM. Handed only the program's statements with ? placeholders.
#pragma once

#include <QString>

namespace db {

class Dialect
{
public:
    // The SQLite form of a T-SQL statement. Texts in quotes and bracketed names are left alone.
    static QString toSqlite(const QString &statement);
};

} // namespace db
