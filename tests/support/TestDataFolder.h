// A fresh hospital data folder for one test: every database with its full schema, the
// procedures, a fixed server clock and an open connection; helpers to put fixture rows in.
// With VINTREL_TEST_ENGINE=postgres the "folder" is a fresh database on the test cluster's server
// (VINTREL_TEST_SERVER), copied from a template that holds the schema.
#pragma once

#include "platform/db/Connection.h"
#include "platform/value/Value.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <utility>

namespace hospitaldb {
class ServerSession;
}

class TestDataFolder
{
public:
    // The server clock every test starts with (12/05/2026 02:07:09 PM).
    static QDateTime serverTime();

    // Creates the folder, fixes the server clock, clears the call log and the fault switch,
    // and opens the connection.
    TestDataFolder();
    // Closes the connection and gives the server clock back to the machine.
    ~TestDataFolder();
    TestDataFolder(const TestDataFolder &) = delete;
    TestDataFolder &operator=(const TestDataFolder &) = delete;

    // The data folder, or on a server its libpq connection string.
    const QString &path() const { return m_path; }
    // Whether the tests run against the test cluster's PostgreSQL server.
    static bool onServer();
    db::Connection &connection() { return m_connection; }
    QString connectionString() const { return m_connection.ConnectionString(); }

    // The fixture helpers below work on a connection of their own: they are neither logged nor
    // counted by the fault switch, they commit at once, and they cannot reach the test
    // connection's work tables. Tables are named as statements name them ("STATION..tbX",
    // bare for NUCLEAR). Values are converted by the column's type ("1500.00" into a MONEY
    // column is 1500, "12/05/2026" into a DATETIME column a date).
    using Row = QList<std::pair<QString, Value>>;
    void insert(const QString &table, const Row &row);
    // The first column of the first row of a query (null when there is none).
    Value scalar(const QString &sql, const QList<Value> &parameters = {});
    int count(const QString &table);
    // Every row of every table of every database as text, sorted: compare it before and after
    // an operation to prove the operation left nothing behind.
    QString contents();

private:
    hospitaldb::ServerSession &helperSession();

    QTemporaryDir m_dir;
    QString m_path;
    QString m_database; // the test database on a server
    db::Connection m_connection;
    std::unique_ptr<hospitaldb::ServerSession> m_helper;
};
