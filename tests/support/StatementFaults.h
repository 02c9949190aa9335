// Proving an operation all or nothing: a failure injected at each of its statements in turn.
#pragma once

#include <functional>

class TestDataFolder;
namespace db {
class Connection;
}

// Runs the operation with a failure injected at its first statement, then its second, and so on, until
// it runs through. After each failure every table must hold what it held before and the connection no
// open transaction. Answers how many of its statements were failed in turn (at most 200 are tried).
int failEachStatementInTurn(TestDataFolder &data, db::Connection &connection, const std::function<void()> &operation);
