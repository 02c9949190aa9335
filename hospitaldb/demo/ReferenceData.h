// The hospital's code tables for a demo or generated data folder: hospital record, addresses,
// stations, rooms, doctors, revenue centres, dosages, exam catalogue, packages, stock, employees.
#pragma once

#include <QtGlobal>

namespace hospitaldb {

class SqliteFolder;

// Money in the stored form (millionths) from whole pesos and centavos.
constexpr qint64 pesos(qint64 whole, qint64 centavos = 0)
{
    return whole * 1000000 + centavos * 10000;
}

// True when the folder already holds an exam catalogue.
bool hasReferenceData(SqliteFolder &folder);

// Loads every code table in one transaction. Employees get no password (an empty hash grants
// nothing); `vintrel-db passwd` or the demo set-up gives them one.
void loadReferenceData(SqliteFolder &folder);

} // namespace hospitaldb
