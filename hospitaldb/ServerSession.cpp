// One connection to the stand-in server, whichever engine serves it; addresses, work tables, atomic scopes.
#include "hospitaldb/ServerSession.h"

#include "hospitaldb/EngineError.h"
#include "hospitaldb/PostgresSession.h"
#include "hospitaldb/SchemaUpgrade.h"
#include "hospitaldb/SqliteSession.h"

#include <QFile>
#include <QRegularExpression>

// Reads the work-table schema from the embedded Qt resource, which Q_INIT_RESOURCE registers
// first; a missing resource throws CannotOpen.
static QString readWorkTableSchema()
{
    Q_INIT_RESOURCE(hospitaldb);
    QFile file(QStringLiteral(":/hospitaldb/schema/TEMP.sql"));
    if (!file.open(QIODevice::ReadOnly)) {
        throw hospitaldb::EngineError(hospitaldb::EngineError::CannotOpen,
                                      QStringLiteral("The work table schema is missing."));
    }
    return QString::fromUtf8(file.readAll());
}

namespace hospitaldb {

bool ServerAddress::isConnectionString(const QString &text)
{
    static const QRegularExpression keywordValue(QStringLiteral("^\\s*[A-Za-z_]+\\s*="));
    const QString trimmed = text.trimmed();
    return trimmed.startsWith(QLatin1String("postgresql://")) || trimmed.startsWith(QLatin1String("postgres://"))
        || keywordValue.match(trimmed).hasMatch();
}

ServerAddress ServerAddress::fromText(const QString &text)
{
    ServerAddress address;
    // Only the trimmed text is kept, so leading or trailing blanks never reach the folder path or
    // libpq.
    address.engine = isConnectionString(text) ? EngineKind::Postgres : EngineKind::Sqlite;
    address.location = text.trimmed();
    return address;
}

std::unique_ptr<ServerSession> ServerSession::open(const ServerAddress &address)
{
    std::unique_ptr<ServerSession> session;
    if (address.engine == EngineKind::Postgres) {
        session = std::make_unique<PostgresSession>(address.location);
    } else {
        session = std::make_unique<SqliteSession>(address.location);
    }
    // The schema is upgraded before the caller gets the session; if upgradeSchema throws, the
    // unique_ptr destroys the session and the EngineError reaches the caller.
    upgradeSchema(*session);
    return session;
}

const QString &ServerSession::workTableSchema()
{
    // Read once per process; if the read throws, the static stays uninitialised and the next call
    // tries again.
    static const QString schema = readWorkTableSchema();
    return schema;
}

const QStringList &ServerSession::workTableNames()
{
    // Every CREATE TEMP or TEMPORARY TABLE or VIEW in the schema gives one name, so "CREATE TEMP
    // TABLE tbWork (" yields tbWork.
    static const QStringList names = [] {
        QStringList found;
        static const QRegularExpression create(QStringLiteral("CREATE\\s+TEMP(?:ORARY)?\\s+(?:TABLE|VIEW)\\s+(\\w+)"),
                                               QRegularExpression::CaseInsensitiveOption);
        auto matches = create.globalMatch(workTableSchema());
        while (matches.hasNext()) {
            found << matches.next().captured(1);
        }
        return found;
    }();
    return names;
}

QString ServerSession::quotedName(const QString &name) const
{
    QString text = name;
    // Embedded quotes are doubled, so a"b becomes "a""b".
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString ServerSession::databaseConcerned(const EngineError &error)
{
    return error.database().isEmpty() ? location() : error.database();
}

bool ServerSession::isWorkTable(const QString &name)
{
    return workTableNames().contains(name, Qt::CaseInsensitive);
}

AtomicScope::AtomicScope(ServerSession &session, const QString &name, Writes writes, bool single)
    : m_session(session)
    , m_name(name)
{
    if (session.inTransaction()) {
        // Inside a transaction, read-only work and work in a transaction kept whole need nothing
        // to undo on their own; anything else gets a savepoint.
        m_kind = writes == Writes::Nothing || session.keptWhole() ? Kind::Bare : Kind::Savepoint;
    } else {
        // Outside a transaction, only one read-only statement runs bare. begin takes the write
        // lock at once only for Shared, so work that writes only work tables begins without it.
        m_kind = writes == Writes::Nothing && single ? Kind::Bare : Kind::Transaction;
    }
    if (m_kind == Kind::Savepoint) {
        session.savepoint(name);
    } else if (m_kind == Kind::Transaction) {
        session.begin(writes == Writes::Shared);
    }
}

AtomicScope::~AtomicScope()
{
    if (m_done) {
        return;
    }
    // Undoing after a failure must not hide the failure: the engine may have ended the
    // transaction already.
    try {
        if (m_kind == Kind::Transaction) {
            m_session.rollback();
        } else if (m_kind == Kind::Savepoint && m_session.inTransaction()) {
            m_session.rollbackTo(m_name);
            m_session.release(m_name);
        }
    } catch (const EngineError &) { }
}

bool AtomicScope::isBare(ServerSession &session, Writes writes, bool single)
{
    // Mirrors the constructor's bare cases for read-only work: a single statement, or any read
    // inside an open transaction.
    return writes == Writes::Nothing && (single || session.inTransaction());
}

void AtomicScope::commit()
{
    if (m_kind == Kind::Transaction) {
        m_session.commit();
    } else if (m_kind == Kind::Savepoint) {
        m_session.release(m_name);
    }
    // Set only after commit or release returns; if they throw, m_done stays false and the
    // destructor undoes the work.
    m_done = true;
}

} // namespace hospitaldb
