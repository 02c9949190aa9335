// Counts the disk syncs SQLite asks for in this process: a file's sync, and a deletion that syncs its
// folder (a super-journal's). Installed before any database is opened, as the default file layer.
#pragma once

#include <QtGlobal>

namespace bench {

// Makes every later connection of the process go through the counting layer.
void countSyncs();
// The syncs asked for since the process started counting.
qint64 syncCount();

} // namespace bench
