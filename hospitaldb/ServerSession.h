// One connection to a data folder: NUCLEAR.sqlite as main, the other databases attached under
// their names, the registered functions and this connection's TEMP work tables.
#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace hospitaldb {

class ServerSession
{
public:
    // Opens the folder's databases; every file must exist already. Throws EngineError.
    explicit ServerSession(const QString &folder);
    ~ServerSession();
    ServerSession(const ServerSession &) = delete;
    ServerSession &operator=(const ServerSession &) = delete;

    sqlite3 *handle() const { return m_db; }
    const QString &folder() const { return m_folder; }
    // Whether a transaction is open on the engine (false after the engine rolled one back).
    bool inTransaction() const;
    // Runs statements whose rows are not needed; throws EngineError.
    void run(const QString &sql);

    // The names of the per-connection work tables (TEMP tables).
    static const QStringList &workTableNames();
    static bool isWorkTable(const QString &name);

    // How long a statement waits for another workstation's lock before failing.
    static constexpr int BusyTimeoutMs = 10000;

private:
    QString m_folder;
    sqlite3 *m_db = nullptr;
};

} // namespace hospitaldb
