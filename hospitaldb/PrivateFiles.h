// Folders and files that hold patient data or password hashes: only their owner may read or write
// them, whatever the umask. Group access is the administrator's choice and is left as it is.
#pragma once

#include <QString>
#include <QStringList>

namespace hospitaldb {

// Creates the folder (and missing parents) 0700 when it does not exist; an existing folder loses
// every other account's access. Throws std::runtime_error naming the folder.
void makePrivateFolder(const QString &folder);

// Sets an existing file to 0600. Throws std::runtime_error naming the file.
void makePrivateFile(const QString &file);

// Creates a new, empty file 0600; false, creating nothing, when the name is taken. Throws
// std::runtime_error naming the file on any other failure.
bool createPrivateFile(const QString &file);

// What of a data folder every local account can read or write: the folder itself, its database
// files and their journals, one sentence each, naming it and the command that makes it private.
// Empty when all of it is private (or when the folder does not exist).
QStringList publicAccessProblems(const QString &folder);

} // namespace hospitaldb
