// A data folder or a server opened for loading data in bulk: statements straight on the engine session,
// bypassing the program's connection (no call log, no fault switch).
#pragma once

#include "hospitaldb/ServerSession.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace hospitaldb {

class SqliteFolder;
struct BulkRows;

// One row of values for SqliteFolder::insertRows.
inline QVariantList row(std::initializer_list<QVariant> values)
{
    return QVariantList(values);
}

// One prepared statement; bind by position from 1, step, read columns from 0. Errors throw std::runtime_error.
class FolderStatement
{
public:
    FolderStatement(SqliteFolder &folder, const QString &sql);
    // An insert whose rows a server takes in bulk: run() only collects the row.
    FolderStatement(SqliteFolder &folder, BulkRows &bulk);
    ~FolderStatement();
    FolderStatement(const FolderStatement &) = delete;
    FolderStatement &operator=(const FolderStatement &) = delete;

    FolderStatement &bind(int index, const QString &text);
    // UTF-8 text, copied by SQLite.
    FolderStatement &bind(int index, const char *text, int size = -1);
    FolderStatement &bind(int index, const QByteArray &text) { return bind(index, text.constData(), int(text.size())); }
    FolderStatement &bind(int index, qint64 number);
    FolderStatement &bind(int index, int number) { return bind(index, qint64(number)); }
    FolderStatement &bindNull(int index);
    // A null QVariant binds null; integers and Booleans bind as integers; anything else as its text.
    FolderStatement &bind(int index, const QVariant &value);

    // Runs one step: true while a row is there.
    bool step();
    // Steps to the end and resets, keeping the bindings' slots for the next run.
    void run();
    void reset();

    qint64 integer(int column) const;
    QString text(int column) const;
    bool isNull(int column) const;

private:
    [[noreturn]] void fail(const char *what, const QString &message) const;

    SqliteFolder &m_folder;
    std::unique_ptr<Statement> m_statement;
    QString m_sql;
    BulkRows *m_bulk = nullptr;
    QList<std::optional<QByteArray>> m_row;
};

// A data folder (NUCLEAR.sqlite as main, the others attached under their names) or a server (a libpq
// connection string), opened as the program sees it.
class SqliteFolder
{
public:
    explicit SqliteFolder(const QString &location);
    ~SqliteFolder();
    SqliteFolder(const SqliteFolder &) = delete;
    SqliteFolder &operator=(const SqliteFolder &) = delete;

    void exec(const QString &sql);
    // Runs the work in one IMMEDIATE transaction: committed when it returns, rolled back when it throws.
    void transaction(const std::function<void()> &work);
    std::unique_ptr<FolderStatement> prepare(const QString &sql);
    // "INSERT INTO table (columns) VALUES (?, …)", one row per run(). On a server the rows are
    // collected and loaded in bulk before the next other statement and before the commit.
    std::unique_ptr<FolderStatement> bulkInsert(const QString &table, const QString &columns);
    // Loads the rows collected so far.
    void flush();
    // Runs one insert per row, binding the row's values in order.
    void insertRows(const QString &sql, const QList<QVariantList> &rows);
    // The first column of the first row, as an integer (0 when there is no row or it is null).
    qint64 scalar(const QString &sql);
    QString scalarText(const QString &sql);

    // The SQLite connection of a data folder; null on a server.
    sqlite3 *handle() const;
    bool onServer() const;
    ServerSession &session() { return *m_session; }
    const QString &folder() const { return m_folder; }

private:
    friend class FolderStatement;
    void collected(BulkRows &bulk);
    void load(BulkRows &bulk);

    QString m_folder;
    std::unique_ptr<ServerSession> m_session;
    std::vector<std::unique_ptr<BulkRows>> m_bulk;
};

} // namespace hospitaldb
