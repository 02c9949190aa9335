// A data folder or a server opened for loading data in bulk: statements straight on the engine session,
// bypassing the program's connection (no call log, no fault switch).
#pragma once

#include "hospitaldb/ServerSession.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

struct sqlite3;

namespace hospitaldb {

// One row of values for SqliteFolder::insertRows.
inline QVariantList row(std::initializer_list<QVariant> values)
{
    return QVariantList(values);
}

// One prepared statement; bind by position from 1, step, read columns from 0. Errors throw std::runtime_error.
class FolderStatement
{
public:
    FolderStatement(ServerSession &session, const QString &sql);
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

    std::unique_ptr<Statement> m_statement;
    QString m_sql;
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
    QString m_folder;
    std::unique_ptr<ServerSession> m_session;
};

} // namespace hospitaldb
