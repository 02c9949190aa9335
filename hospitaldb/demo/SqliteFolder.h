// Direct SQLite access to a whole data folder (main file plus attached databases) for loading data in bulk.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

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
    FolderStatement(sqlite3 *db, const QString &sql);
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
    [[noreturn]] void fail(const char *what) const;

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
};

// A data folder opened as the program sees it: NUCLEAR.sqlite as main, the others attached under their names.
class SqliteFolder
{
public:
    explicit SqliteFolder(const QString &folder);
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

    sqlite3 *handle() const { return m_db; }
    const QString &folder() const { return m_folder; }

private:
    QString m_folder;
    sqlite3 *m_db = nullptr;
};

} // namespace hospitaldb
