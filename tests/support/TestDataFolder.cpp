// A fresh hospital data folder for one test, with helpers to put fixture rows in.
#include "support/TestDataFolder.h"

#include "hospitaldb/DataFolder.h"
#include "hospitaldb/PostgresDdl.h"
#include "hospitaldb/PostgresSession.h"
#include "hospitaldb/ResultSet.h"
#include "hospitaldb/RowWriter.h"
#include "hospitaldb/ServerClock.h"
#include "hospitaldb/ServerSession.h"
#include "platform/db/CallLog.h"
#include "platform/db/Dialect.h"
#include "platform/db/StatementFault.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <stdexcept>

namespace {

// Translates the SQL for the session's engine, binds the parameters by position from 1 with no
// column type to convert by, and reads every row at once.
hospitaldb::ResultSet query(hospitaldb::ServerSession &session, const QString &sql, const QList<Value> &parameters = {})
{
    const std::unique_ptr<hospitaldb::Statement> statement
        = session.prepare(db::Dialect::forEngine(session.kind(), sql));
    for (int i = 0; i < parameters.size(); ++i) {
        statement->bind(i + 1, hospitaldb::toStored(parameters[i], hospitaldb::ColumnType::Unknown));
    }
    return hospitaldb::ResultSet::readAll(*statement);
}

// The tables of one hospital database, by name, from the engine's own catalogue.
QStringList tableNames(hospitaldb::ServerSession &session, const QString &database)
{
    // Any session that is not a PostgresSession is read through the SQLite catalogue,
    // sqlite_master, of the named database.
    const bool server = dynamic_cast<hospitaldb::PostgresSession *>(&session) != nullptr;
    // On the server TEMP, in any case, names the session's own temporary schema; any other
    // database name is turned into its schema by schemaOf and bound as the one parameter.
    const bool temp = database.compare(QLatin1String("TEMP"), Qt::CaseInsensitive) == 0;
    QString sql;
    if (!server) {
        sql = QStringLiteral("SELECT name FROM %1 WHERE type = 'table' ORDER BY name")
                  .arg(session.qualifiedTable(database, QStringLiteral("sqlite_master")));
    } else if (temp) {
        sql = QStringLiteral("SELECT relname FROM pg_class WHERE relnamespace = pg_my_temp_schema() AND relkind = 'r' "
                             "ORDER BY relname");
    } else {
        sql = QStringLiteral("SELECT c.relname FROM pg_class AS c JOIN pg_namespace AS n ON n.oid = c.relnamespace "
                             "WHERE n.nspname = ? AND c.relkind = 'r' ORDER BY c.relname");
    }
    const std::unique_ptr<hospitaldb::Statement> statement = session.prepare(sql);
    if (server && !temp) {
        statement->bind(1, QVariant(hospitaldb::PostgresSession::schemaOf(database)));
    }
    QStringList names;
    while (statement->step()) {
        const QString name = statement->stored(0).toString();
        names << (server ? hospitaldb::knownSpelling(name) : name);
    }
    statement->reset();
    return names;
}

// The settings the test cluster wrote (tests/support/pgcluster), taken into this process's environment
// so that libpq and child processes find the server and its password file.
void readClusterSettings()
{
    // Runs once per process: it reads nothing when no cluster folder is named, when
    // VINTREL_TEST_SERVER is already set (a server given outright wins), or when the env file
    // cannot be opened.
    static const bool read = [] {
        const QString cluster = qEnvironmentVariable("VINTREL_TEST_CLUSTER");
        QFile file(cluster + QStringLiteral("/env"));
        if (cluster.isEmpty() || !qEnvironmentVariable("VINTREL_TEST_SERVER").isEmpty()
            || !file.open(QIODevice::ReadOnly)) {
            return false;
        }
        // Each line is NAME=value: lines with no '=' or with it first are skipped, the value is
        // trimmed and one pair of enclosing single quotes removed, so A='b c' sets A to b c.
        for (const QByteArray &line : file.readAll().split('\n')) {
            const qsizetype equals = line.indexOf('=');
            if (equals > 0) {
                QByteArray value = line.mid(equals + 1).trimmed();
                if (value.startsWith('\'') && value.endsWith('\'')) {
                    value = value.mid(1, value.size() - 2);
                }
                qputenv(line.left(equals).constData(), value);
            }
        }
        return true;
    }();
    (void)read;
}

QString testServer()
{
    // Read first, so the server may come from the cluster's env file; when neither that file nor
    // the environment names one, this throws.
    readClusterSettings();
    const QString server = qEnvironmentVariable("VINTREL_TEST_SERVER");
    if (server.isEmpty()) {
        throw std::runtime_error(
            "VINTREL_TEST_ENGINE=postgres needs VINTREL_TEST_SERVER (tests/support/pgcluster sets it)");
    }
    return server;
}

// The test cluster's server with another database.
QString onDatabase(const QString &database)
{
    return testServer() + QStringLiteral(" dbname=") + database;
}

// A fresh database copied from the template holding the schema, which the first test of the run creates.
QString createTestDatabase()
{
    // With the process id, this gives each folder of the run its own name: the third folder of
    // process 4242 is vt_4242_3.
    static int counter = 0;
    hospitaldb::PostgresSession admin(onDatabase(QStringLiteral("postgres")), false);
    // The advisory lock makes test processes sharing the cluster take turns, so only one of them
    // creates the template and fills it with the schema; it is released on both the failing and
    // the normal path.
    admin.run(QStringLiteral("SELECT pg_advisory_lock(7301)"));
    try {
        auto exists = admin.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = 'vintrel_template'"));
        if (!exists->step()) {
            admin.run(QStringLiteral("CREATE DATABASE vintrel_template"));
            hospitaldb::PostgresSession schema(onDatabase(QStringLiteral("vintrel_template")), false);
            hospitaldb::createServerSchemas(schema);
        }
    } catch (...) {
        admin.run(QStringLiteral("SELECT pg_advisory_unlock(7301)"));
        throw;
    }
    admin.run(QStringLiteral("SELECT pg_advisory_unlock(7301)"));
    const QString name = QStringLiteral("vt_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    // A database left under the same name is dropped first, FORCE ending any sessions still on it.
    admin.run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    admin.run(QStringLiteral("CREATE DATABASE %1 TEMPLATE vintrel_template STRATEGY FILE_COPY").arg(name));
    return name;
}

} // namespace

QDateTime TestDataFolder::serverTime()
{
    return QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9));
}

TestDataFolder::TestDataFolder()
{
    // The temporary folder is made even on a server; only the file engine puts the data folder in
    // it.
    if (!m_dir.isValid()) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    if (onServer()) {
        m_database = createTestDatabase();
        m_path = onDatabase(m_database);
    } else {
        m_path = m_dir.filePath(QStringLiteral("hospital"));
        hospitaldb::createDataFolder(m_path);
    }
    // The clock, call log and fault switch are set before the connection opens, so nothing an
    // earlier test left applies to it.
    hospitaldb::ServerClock::setFixed(serverTime());
    db::CallLog::instance().clear();
    db::clearStatementFault();
    m_connection.Open(m_path);
}

TestDataFolder::~TestDataFolder()
{
    // Both sessions on the test database are closed before it is dropped, the helper first.
    m_helper.reset();
    m_connection.Close();
    hospitaldb::ServerClock::useMachineTime();
    db::clearStatementFault();
    if (!m_database.isEmpty()) {
        // Errors from the drop are swallowed so the destructor never throws; a SQLite folder has
        // no database name and skips this.
        try {
            hospitaldb::PostgresSession admin(onDatabase(QStringLiteral("postgres")), false);
            admin.run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database));
        } catch (const std::exception &) {
            // The cluster is thrown away at the end of the run.
        }
    }
}

bool TestDataFolder::onServer()
{
    return qEnvironmentVariable("VINTREL_TEST_ENGINE") == QLatin1String("postgres");
}

hospitaldb::ServerSession &TestDataFolder::helperSession()
{
    // Opened on the first fixture call from the same path, as a session separate from the test's
    // connection.
    if (!m_helper) {
        m_helper = hospitaldb::ServerSession::open(hospitaldb::ServerAddress::fromText(m_path));
    }
    return *m_helper;
}

void TestDataFolder::insert(const QString &table, const Row &row)
{
    hospitaldb::ServerSession &session = helperSession();
    // WHERE 1 = 0 yields no rows, only the table's columns, whose types each value is converted
    // by; a name the table lacks throws, naming the table and column.
    hospitaldb::ResultSet shape = query(session, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
    QMap<int, QVariant> values;
    // Columns left out are not in the map; a name given twice keeps its last value, as
    // QMap::insert replaces.
    for (const auto &[name, value] : row) {
        const int column = shape.columnIndex(name);
        if (column < 0) {
            throw std::runtime_error(QStringLiteral("%1 has no column %2").arg(table, name).toStdString());
        }
        values.insert(column, hospitaldb::toStored(value, shape.columns()[column].type));
    }
    hospitaldb::RowWriter::insert(session, shape, shape.appendRow(), values);
    // A row given its key must not meet that key again from the server's identity.
    if (auto *server = dynamic_cast<hospitaldb::PostgresSession *>(&session)) {
        server->resyncIdentities();
    }
}

Value TestDataFolder::scalar(const QString &sql, const QList<Value> &parameters)
{
    const hospitaldb::ResultSet rows = query(helperSession(), sql, parameters);
    // No row gives a null Value; further rows and columns are ignored.
    return rows.rowCount() > 0 ? rows.value(0, 0) : Value();
}

int TestDataFolder::count(const QString &table)
{
    return int(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInteger());
}

QString TestDataFolder::contents()
{
    hospitaldb::ServerSession &session = helperSession();
    QStringList lines;
    // Databases come in databaseNames order and tables in name order; each row is its cells joined
    // by '|' with <null> for a null, as in STATION.tbX: 7|<null>. Each table's lines are sorted,
    // so the engine's row order cannot change the text.
    for (const QString &database : hospitaldb::databaseNames()) {
        for (const QString &table : tableNames(session, database)) {
            const std::unique_ptr<hospitaldb::Statement> statement
                = session.prepare(QStringLiteral("SELECT * FROM %1").arg(session.qualifiedTable(database, table)));
            const hospitaldb::ResultSet rows = hospitaldb::ResultSet::readAll(*statement);
            QStringList tableLines;
            for (int r = 0; r < rows.rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < rows.columns().size(); ++c) {
                    cells << (rows.stored(r, c).isNull() ? QStringLiteral("<null>") : rows.stored(r, c).toString());
                }
                tableLines << QStringLiteral("%1.%2: %3").arg(database, table, cells.join(QLatin1Char('|')));
            }
            tableLines.sort();
            lines << tableLines;
        }
    }
    return lines.join(QLatin1Char('\n'));
}
