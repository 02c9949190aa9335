// One table a report reads: where it lies ("DATABASE.owner.table") and the connection it was
// logged on through. Reports have no account of their own; they read through the program's connection.
#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <optional>

namespace report {

class Table
{
public:
    explicit Table(const QString &location);

    const QString &location() const { return m_location; }
    // The table's own name: the part after the last ".".
    QString name() const;
    // Replaces the database part (up to the first ".") by `database`; a location without "."
    // keeps its table name behind the new database.
    void pointAt(const QString &database);

    // Logs the table on to `database` through `connection`.
    void logOn(const db::Connection &connection, const QString &database);
    const QString &logOnDatabase() const { return m_logOnDatabase; }
    const std::optional<db::Connection> &connection() const { return m_connection; }

private:
    QString m_location;
    QString m_logOnDatabase;
    std::optional<db::Connection> m_connection;
};

} // namespace report
