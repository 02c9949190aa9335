// Bringing the databases of a data folder or server made by an earlier version up to this version's schema.
#include "hospitaldb/SchemaUpgrade.h"

#include "hospitaldb/EngineError.h"
#include "hospitaldb/PostgresDdl.h"
#include "hospitaldb/ServerSession.h"
#include "hospitaldb/SqliteSession.h"

#include <functional>

namespace hospitaldb {

namespace {

// One change of the schema files made after data folders and servers were in use.
struct Change
{
    // Whether the databases have it already: one catalogue look-up.
    std::function<bool(ServerSession &)> made;
    // On PostgreSQL, what a session making it locks first, so that sessions opening at once make it once
    // (SQLite's write lock does that there).
    std::function<void(ServerSession &)> lock;
    std::function<void(ServerSession &)> make;
};

bool hasColumn(ServerSession &session, const QString &database, const QString &table, const QString &column)
{
    std::unique_ptr<Statement> probe;
    if (session.kind() == EngineKind::Postgres) {
        probe = session.prepare(QStringLiteral("SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass(?) "
                                               "AND attname = ? AND NOT attisdropped"));
        probe->bind(1, session.qualifiedTable(database, table));
        probe->bind(2, column.toLower());
    } else {
        probe = session.prepare(QStringLiteral("SELECT 1 FROM pragma_table_info(?, ?) WHERE name = ? COLLATE NOCASE"));
        probe->bind(1, table);
        probe->bind(2, SqliteSession::schemaName(database));
        probe->bind(3, column);
    }
    const bool found = probe->step();
    probe->reset();
    return found;
}

// "CREATE INDEX name ON table (definition)" for an index of a table of `database`, as the engine writes it.
QString createIndex(ServerSession &session, const QString &database, const QString &name, const QString &table,
                    const QString &definition)
{
    if (session.kind() == EngineKind::Postgres) {
        return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 %3")
            .arg(name, session.qualifiedTable(database, table), definition);
    }
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1.%2 ON %3 %4")
        .arg(SqliteSession::schemaName(database), name, table, definition);
}

// The department's mark on the wards' discharge notices, set for the notices it has cleared already, and
// the index of the notices still waiting, as in the schema files.
void markClearedNotices(ServerSession &session)
{
    const QString notices = session.qualifiedTable(QStringLiteral("STATION"), QStringLiteral("tbDischargeNotice"));
    const QString flag
        = session.kind() == EngineKind::Postgres ? QStringLiteral("vintrel.flag") : QStringLiteral("BIT");
    session.run(QStringLiteral("ALTER TABLE %1 ADD COLUMN NucCleared %2 NOT NULL DEFAULT 0").arg(notices, flag));
    session.run(QStringLiteral("UPDATE %1 SET NucCleared = 1 WHERE IdNum IN (SELECT IdNum FROM %2)")
                    .arg(notices,
                         session.qualifiedTable(QStringLiteral("NUCLEAR"), QStringLiteral("tbNucDischargeClearance"))));
    session.run(createIndex(session, QStringLiteral("STATION"), QStringLiteral("ixDischargeNoticeWaiting"),
                            QStringLiteral("tbDischargeNotice"),
                            QStringLiteral("(NoticeDate, IdNum) WHERE NucCleared = 0")));
}

// Whether the server has a function of the schema vintrel ("vintrel.starts_name(text,text,text)").
bool hasFunction(ServerSession &session, const QString &signature)
{
    const std::unique_ptr<Statement> probe
        = session.prepare(QStringLiteral("SELECT 1 WHERE to_regprocedure(?) IS NOT NULL"));
    probe->bind(1, signature);
    const bool found = probe->step();
    probe->reset();
    return found;
}

const QList<Change> &changes()
{
    static const QList<Change> all {
        {[](ServerSession &session) {
             return hasColumn(session, QStringLiteral("STATION"), QStringLiteral("tbDischargeNotice"),
                              QStringLiteral("NucCleared"));
         },
         [](ServerSession &session) {
             session.run(
                 QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE")
                     .arg(session.qualifiedTable(QStringLiteral("STATION"), QStringLiteral("tbDischargeNotice"))));
         },
         markClearedNotices},
        // The functions searches recheck their ranges with: C++ functions of every connection on SQLite.
        {[](ServerSession &session) {
             return session.kind() != EngineKind::Postgres
                 || hasFunction(session, QStringLiteral("vintrel.starts_name(text,text,text)"));
         },
         [](ServerSession &session) {
             session.run(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('vintrel.starts_name'))"));
         },
         [](ServerSession &session) {
             session.run(postgresSearchFunctions());
         }},
    };
    return all;
}

// Failures that only mean the change cannot be made now.
bool notNow(const EngineError &error)
{
    switch (error.errorClass()) {
    case ErrorClass::ReadOnly:
    case ErrorClass::AccessDenied:
    case ErrorClass::Busy:
        return true;
    default:
        return false;
    }
}

void make(ServerSession &session, const Change &change)
{
    try {
        session.begin(true);
        if (session.kind() == EngineKind::Postgres) {
            change.lock(session);
        }
        // Another workstation may have made it while this one waited for the lock.
        if (!change.made(session)) {
            change.make(session);
        }
        session.commit();
    } catch (const EngineError &error) {
        try {
            session.rollback();
        } catch (const EngineError &) { }
        if (!notNow(error)) {
            throw;
        }
    }
}

} // namespace

void upgradeSchema(ServerSession &session)
{
    for (const Change &change : changes()) {
        if (!change.made(session)) {
            make(session, change);
        }
    }
}

} // namespace hospitaldb
