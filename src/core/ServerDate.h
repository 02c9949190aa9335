// The database server's clock.
#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

// Reads the server's clock with `statement`, a select of getdate() whose one column is the time:
// each save keeps the statement text its call log shows.
QDateTime readServerClock(db::Connection &connection, const QString &statement);

// Reads the database server's clock into gServerDate. Kept as a named routine of the module
// services; nothing in this program calls it.
void GetServerDate();
