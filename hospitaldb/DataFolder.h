// Creating and locating a data folder: one SQLite file per hospital database.
#pragma once

#include <QString>
#include <QStringList>

namespace hospitaldb {

// The databases of a data folder: "NUCLEAR" (the main file) first, then the attached ones.
const QStringList &databaseNames();

// The file of one database inside a folder: <folder>/<name>.sqlite.
QString databaseFile(const QString &folder, const QString &name);

// Creates the folder (it may exist, but none of its database files may) and one
// <DB>.sqlite per database with that database's schema run in it. The folder is private (0700, or
// an existing folder without other accounts' access) and so is every file (0600). Throws
// std::runtime_error naming the file on any failure; files created so far are removed.
void createDataFolder(const QString &folder);

// $VINTREL_DATA when set, else the user's data directory + vintrel/hospital.
QString defaultDataFolder();

// Where the program finds the hospital's databases: the server $VINTREL_SERVER names (a libpq
// connection string) when set, else the data folder.
QString defaultServerLocation();

// The schema text of one database (compiled in as a resource); throws when missing.
QString schemaText(const QString &name);

} // namespace hospitaldb
