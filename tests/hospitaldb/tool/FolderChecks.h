// Checks on a whole data folder shared by the tool and generator tests.
#pragma once

#include <QString>
#include <QStringList>

namespace hospitaldb {
class SqliteFolder;
}

// Every row of a table, each as its values joined by '|', in storage order.
QStringList dumpTable(hospitaldb::SqliteFolder &folder, const QString &table);

// The number counters hold the next (or the last) number given, beyond every number in use;
// returns what is wrong, or an empty list.
QStringList counterProblems(hospitaldb::SqliteFolder &folder);

// True when any file of the folder holds the text's UTF-8 bytes.
bool folderContains(const QString &folder, const QString &text);
