// A connection to the stand-in hospital server: statements, procedures, recordsets, transactions.
#include "platform/db/Connection.h"

#include "hospitaldb/EngineError.h"
#include "hospitaldb/ProcedureCatalogue.h"
#include "hospitaldb/ProcedureRunner.h"
#include "hospitaldb/ServerSession.h"
#include "hospitaldb/SqlText.h"
#include "hospitaldb/Statement.h"
#include "platform/db/CallLog.h"
#include "platform/db/ConnectionCore.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"

#include <QDir>
#include <QRegularExpression>

namespace db {

namespace {

// The key names are matched in any case when a string is read, and ConnectionString writes them in
// exactly this form, so a string it returns is read back to the same location and catalog.
const QString DataSourceKey = QStringLiteral("Data Source");
const QString ServerKey = QStringLiteral("Server");
const QString CatalogKey = QStringLiteral("Initial Catalog");

// The data folder or server and the default database a connection string names: "Data
// Source=<folder>;Initial Catalog=NUCLEAR", "Server={<libpq connection string>};Initial Catalog=NUCLEAR",
// or the folder or libpq connection string alone.
std::pair<QString, QString> readConnectionString(const QString &connectionString)
{
    const QString text = connectionString.trimmed();
    // Only a text that begins with one of the three keys is read as pairs. Anything else, such as
    // a bare folder path or "host=db port=5432", is taken whole as the location, with an empty
    // catalog.
    static const QRegularExpression pair(QStringLiteral("^\\s*(Data Source|Server|Initial Catalog)\\s*=\\s*"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (!pair.match(text).hasMatch()) {
        return {text, QString()};
    }
    QString location;
    QString catalog;
    // Each pass matches a key at `at`, reads its value and skips the separators after it. For
    // "Server={host=a;port=1};Initial Catalog=NUCLEAR", the braces keep "host=a;port=1" whole,
    // `at` moves past '}', the ';' is skipped, and the next pass reads "NUCLEAR" as the catalog.
    qsizetype at = 0;
    while (at < text.size()) {
        const QRegularExpressionMatch key = pair.match(text.mid(at));
        // A pair whose key is not one of the three (e.g. "Provider=x") ends the reading. Pairs
        // before it are kept and everything after it is ignored.
        if (!key.hasMatch()) {
            break;
        }
        at += key.capturedLength();
        QString value;
        // A braced value runs to the first '}' and is not trimmed, so it may hold ';' and '='.
        // With no closing brace it takes the rest of the text.
        if (at < text.size() && text[at] == QLatin1Char('{')) {
            const qsizetype close = text.indexOf(QLatin1Char('}'), at);
            value = text.mid(at + 1, close < 0 ? -1 : close - at - 1);
            at = close < 0 ? text.size() : close + 1;
        } else {
            const qsizetype end = text.indexOf(QLatin1Char(';'), at);
            value = text.mid(at, end < 0 ? -1 : end - at).trimmed();
            at = end < 0 ? text.size() : end;
        }
        while (at < text.size() && (text[at] == QLatin1Char(';') || text[at].isSpace())) {
            ++at;
        }
        // When a key is repeated, the last value wins. "Data Source" and "Server" both set the
        // location, so whichever comes later counts.
        if (key.captured(1).compare(CatalogKey, Qt::CaseInsensitive) == 0) {
            catalog = value;
        } else {
            location = value;
        }
    }
    return {location, catalog};
}

} // namespace

Connection::Connection()
    : m_core(std::make_shared<ConnectionCore>())
{ }

Connection::Connection(const QString &connectionString)
    : Connection()
{
    Open(connectionString);
}

void Connection::Open(const QString &connectionString)
{
    const auto [location, catalog] = readConnectionString(connectionString);
    // For example, "Initial Catalog=NUCLEAR" alone yields an empty location and is refused before
    // any session is opened.
    if (location.isEmpty()) {
        throw DbError(hospitaldb::EngineError::CannotOpen,
                      QStringLiteral("The connection string names no data folder or server."));
    }
    m_core->open(location);
    // With no catalog named, the default already held in m_defaultDatabase ("NUCLEAR") stays.
    if (!catalog.isEmpty()) {
        setDefaultDatabase(catalog);
    }
}

namespace {

// The program's own connection, while it lives.
std::weak_ptr<ConnectionCore> &programCore()
{
    // The pointer is weak, so keeping it here never keeps the program's core alive. Once every
    // handle to it is gone, lock() yields null and openShared opens a connection of its own.
    static std::weak_ptr<ConnectionCore> core;
    return core;
}

} // namespace

void Connection::shareAsProgram(const Connection &connection)
{
    programCore() = connection.m_core;
}

Connection Connection::openShared(const QString &connectionString)
{
    Connection connection;
    // The program's core is shared only while it exists and is still open.
    if (std::shared_ptr<ConnectionCore> program = programCore().lock(); program && program->isOpen()) {
        connection.m_core = program;
        // The catalog is stored without setDefaultDatabase's check, so that ConnectionString below
        // renders it as given for the comparison.
        const QString catalog = readConnectionString(connectionString).second;
        if (!catalog.isEmpty()) {
            connection.m_defaultDatabase = catalog;
        }
        // Sharing needs an exact text match. "Data Source=C:\data;Initial Catalog=NUCLEAR" shares
        // a program core opened on C:\data, but "data source=C:\data;Initial Catalog=NUCLEAR"
        // differs in case and gets a connection of its own.
        if (connection.ConnectionString() == connectionString) {
            return connection;
        }
        // A fresh, closed handle gives Open below its own core. Opening the program's core again
        // would throw ObjectOpen from ConnectionCore::open.
        connection = Connection();
    }
    connection.Open(connectionString);
    return connection;
}

void Connection::Close()
{
    m_core->close();
}

int Connection::State() const
{
    // Only 1 or 0 is reported; there is no connecting or running state.
    return m_core->isOpen() ? 1 : 0;
}

QString Connection::ConnectionString() const
{
    if (!m_core->isOpen()) {
        return QString();
    }
    // A server's connection string is written inside braces so that its own ';' and '=' survive
    // readConnectionString. A folder is written bare, with the platform's native separators.
    if (hospitaldb::ServerAddress::isConnectionString(m_core->location())) {
        return QStringLiteral("%1={%2};%3=%4").arg(ServerKey, m_core->location(), CatalogKey, m_defaultDatabase);
    }
    return QStringLiteral("%1=%2;%3=%4")
        .arg(DataSourceKey, QDir::toNativeSeparators(m_core->location()), CatalogKey, m_defaultDatabase);
}

QString Connection::DefaultDatabase() const
{
    return m_defaultDatabase;
}

void Connection::setDefaultDatabase(const QString &name)
{
    // Surrounding spaces and case are ignored, so " nuclear " is accepted and stored as "NUCLEAR".
    // Any other name throws and keeps the current default.
    if (name.trimmed().compare(QLatin1String("NUCLEAR"), Qt::CaseInsensitive) != 0) {
        throw DbError(hospitaldb::EngineError::NotAllowed,
                      QStringLiteral("Cannot make \"%1\" the default database: bare names are NUCLEAR's.").arg(name));
    }
    m_defaultDatabase = QStringLiteral("NUCLEAR");
}

Recordset Connection::execute(const QString &sql, const QList<Value> &parameters)
{
    return run(sql, parameters, {}, false);
}

Recordset Connection::open(const QString &sql, const QList<Value> &parameters, const ColumnTypes &types)
{
    return run(sql, parameters, types, true);
}

Recordset Connection::run(const QString &sql, const QList<Value> &parameters, const ColumnTypes &types, bool updatable)
{
    hospitaldb::ResultStream rows = started(sql, parameters, types, updatable, hospitaldb::ResultStream::Fetch::Whole);
    // Only rows that can be written back keep their stored forms.
    const bool writable = updatable && hospitaldb::singleSourceTable(rows.columns()).isValid();
    // Reading the rows runs inside engine, so a failure while reading also becomes a DbError. The
    // recordset keeps m_core so that it can write back through the same session.
    return Recordset(m_core->engine([&] {
        return rows.readAll(writable ? hospitaldb::ResultSet::StoredForms::Kept
                                     : hospitaldb::ResultSet::StoredForms::Dropped);
    }),
                     m_core, updatable);
}

RowStream Connection::stream(const QString &sql, const QList<Value> &parameters, const ColumnTypes &types)
{
    return RowStream(std::make_unique<hospitaldb::ResultStream>(
                         started(sql, parameters, types, false, hospitaldb::ResultStream::Fetch::RowByRow)),
                     m_core);
}

hospitaldb::ResultStream Connection::started(const QString &sql, const QList<Value> &parameters,
                                             const ColumnTypes &types, bool updatable,
                                             hospitaldb::ResultStream::Fetch fetch)
{
    // The entry is logged before any check, so a statement that then fails on a closed connection
    // or a wrong value count still appears in the log, with the text as the program wrote it
    // rather than the engine's dialect.
    CallLog::instance().record(CallLogEntry::Kind::Statement, sql, parameters);
    // This buffers any row stream being read, then checks that the connection is open and that an
    // open transaction is still alive, before the session is touched.
    m_core->beforeStatement();
    hospitaldb::ServerSession &session = m_core->session();
    return m_core->engine([&] {
        // On a server a recordset opened for change inside a transaction locks the rows it read, as
        // the data folder's IMMEDIATE transaction does: its write-back cannot find them changed.
        const QString text = m_core->forEngine(
            sql, updatable && session.kind() == hospitaldb::EngineKind::Postgres && session.inTransaction());
        std::unique_ptr<hospitaldb::Statement> statement = session.prepare(text);
        // A count mismatch is refused instead of leaving marks unbound. For example, "WHERE Id =
        // ?" with two values throws, naming 1, 2 and the program's text.
        if (statement->parameterCount() != parameters.size()) {
            throw DbError(hospitaldb::EngineError::NotAllowed,
                          QStringLiteral("The statement takes %1 values; %2 were given: %3")
                              .arg(statement->parameterCount())
                              .arg(parameters.size())
                              .arg(sql));
        }
        for (int i = 0; i < parameters.size(); ++i) {
            // Bind positions start at 1 while the list starts at 0. ColumnType::Unknown is passed
            // because a bound value has no target column type.
            statement->bind(i + 1, hospitaldb::toStored(parameters[i], hospitaldb::ColumnType::Unknown));
        }
        return hospitaldb::ResultStream(std::move(statement), types, fetch);
    });
}

Recordset Connection::call(const QString &procedure, const QList<Value> &arguments)
{
    // The call is logged under the procedure name as written, e.g. "DB..sp_X", before lookup.
    // Resolving runs inside engine, so an EngineError from the lookup also arrives as a DbError.
    CallLog::instance().record(CallLogEntry::Kind::Call, procedure, arguments);
    m_core->beforeStatement();
    const auto run = [&] {
        const hospitaldb::Procedure &found = hospitaldb::ProcedureCatalogue::instance().resolve(procedure);
        return hospitaldb::ProcedureRunner::run(m_core->session(), found, arguments);
    };
    // The rows are made in the recordset's argument, not moved there.
    return Recordset(m_core->engine(run), m_core, true);
}

RowStream Connection::streamCall(const QString &procedure, const QList<Value> &arguments, Rows expected)
{
    CallLog::instance().record(CallLogEntry::Kind::Call, procedure, arguments);
    m_core->beforeStatement();
    // The same logging and pre-checks as call apply, but the rows are opened as a stream instead
    // of read into a recordset.
    auto rows = m_core->engine([&] {
        const hospitaldb::Procedure &found = hospitaldb::ProcedureCatalogue::instance().resolve(procedure);
        // Rows::Few, such as a poll's first row, fetches the whole answer at once. Rows::Any steps
        // row by row.
        return hospitaldb::ProcedureRunner::open(m_core->session(), found, arguments,
                                                 expected == Rows::Few ? hospitaldb::ResultStream::Fetch::Whole
                                                                       : hospitaldb::ResultStream::Fetch::RowByRow);
    });
    return RowStream(std::move(rows), m_core);
}

void Connection::beginTrans(bool wholeOnly)
{
    // Transaction work goes to the shared core, so every copy of this handle sees the same
    // transaction.
    m_core->begin(wholeOnly);
}

void Connection::commitTrans()
{
    m_core->commit();
}

void Connection::rollbackTrans()
{
    m_core->rollback();
}

bool Connection::inTransaction() const
{
    return m_core->inTransaction();
}

} // namespace db
