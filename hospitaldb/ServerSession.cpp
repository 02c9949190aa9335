// One connection to a data folder: main and attached databases, functions and TEMP work tables.
#include "hospitaldb/ServerSession.h"

#include "hospitaldb/DataFolder.h"
#include "hospitaldb/EngineError.h"
#include "hospitaldb/ScalarFunctions.h"
#include "hospitaldb/Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

static QString readWorkTableSchema()
{
    Q_INIT_RESOURCE(hospitaldb);
    QFile file(QStringLiteral(":/hospitaldb/schema/TEMP.sql"));
    if (!file.open(QIODevice::ReadOnly)) {
        throw hospitaldb::EngineError(SQLITE_INTERNAL, QStringLiteral("The work table schema is missing."));
    }
    return QString::fromUtf8(file.readAll());
}

namespace hospitaldb {

namespace {

const QString &workTableSchema()
{
    static const QString schema = readWorkTableSchema();
    return schema;
}

} // namespace

ServerSession::ServerSession(const QString &folder)
    : m_folder(QDir(folder).absolutePath())
{
    for (const QString &name : databaseNames()) {
        if (!QFileInfo::exists(databaseFile(m_folder, name))) {
            throw EngineError(EngineError::CannotOpen,
                              QStringLiteral("Cannot open database \"%1\": %2 does not exist.")
                                  .arg(name, QDir::toNativeSeparators(databaseFile(m_folder, name))));
        }
    }
    const QByteArray mainFile = QFile::encodeName(databaseFile(m_folder, databaseNames().first()));
    const int rc = sqlite3_open_v2(mainFile.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const EngineError error(rc, QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc)));
        sqlite3_close(m_db);
        throw error;
    }
    try {
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, BusyTimeoutMs);
        for (const QString &name : databaseNames().mid(1)) {
            Statement attach(m_db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(name).toUtf8().constData());
            attach.bind(1, QVariant(databaseFile(m_folder, name)));
            attach.step();
        }
        // One commit across several files is atomic only with the rollback journal.
        run(QStringLiteral("PRAGMA journal_mode = DELETE"));
        ScalarFunctions::installOn(m_db);
        run(workTableSchema());
    } catch (...) {
        sqlite3_close(m_db);
        throw;
    }
}

ServerSession::~ServerSession()
{
    sqlite3_close(m_db);
}

bool ServerSession::inTransaction() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

void ServerSession::run(const QString &sql)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        throw EngineError(sqlite3_extended_errcode(m_db), text);
    }
}

const QStringList &ServerSession::workTableNames()
{
    static const QStringList names = [] {
        QStringList found;
        static const QRegularExpression create(QStringLiteral("CREATE\\s+TEMP(?:ORARY)?\\s+TABLE\\s+(\\w+)"),
                                               QRegularExpression::CaseInsensitiveOption);
        auto matches = create.globalMatch(workTableSchema());
        while (matches.hasNext()) {
            found << matches.next().captured(1);
        }
        return found;
    }();
    return names;
}

bool ServerSession::isWorkTable(const QString &name)
{
    return workTableNames().contains(name, Qt::CaseInsensitive);
}

} // namespace hospitaldb
