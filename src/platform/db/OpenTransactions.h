// Whether any connection of this process has a transaction open. The window
// platform refuses to show anything modal while one is (no waiting inside a transaction).
#pragma once

namespace db {
bool anyTransactionOpen();
}
