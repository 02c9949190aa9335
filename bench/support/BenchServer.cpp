// The PostgreSQL server a benchmark runs on, and its filled databases.
#include "bench/support/BenchServer.h"

#include "hospitaldb/PostgresDdl.h"
#include "hospitaldb/PostgresSession.h"
#include "hospitaldb/demo/SqliteFolder.h"

#include <QFile>
#include <QProcess>
#include <cstdio>
#include <stdexcept>

namespace bench {

namespace {

QString clusterScript()
{
    return QStringLiteral(VINTREL_SOURCE_DIR "/tests/support/pgcluster");
}

void runScript(const QStringList &arguments)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(clusterScript(), arguments);
    if (!script.waitForFinished(180000) || script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0) {
        throw std::runtime_error(
            QStringLiteral("pgcluster %1 failed").arg(arguments.join(QLatin1Char(' '))).toStdString());
    }
}

} // namespace

BenchServer::BenchServer()
    : m_server(qEnvironmentVariable("VINTREL_BENCH_SERVER"))
{
    if (!m_server.isEmpty()) {
        return;
    }
    // The cluster's socket lives in its folder, whose path must stay short.
    m_cluster = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/vintrel-pgbench-XXXXXX"));
    // As root the server runs as an account of its own, which must reach the cluster's folder inside.
    QFile::setPermissions(m_cluster->path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                              | QFile::ReadOther | QFile::ExeOther);
    const QString folder = m_cluster->path() + QStringLiteral("/c");
    std::fprintf(stderr, "starting a PostgreSQL cluster in %s\n", qPrintable(folder));
    runScript({QStringLiteral("start"), folder});
    QFile env(folder + QStringLiteral("/env"));
    if (!env.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("the cluster wrote no settings");
    }
    for (const QByteArray &line : env.readAll().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0) {
            continue;
        }
        QByteArray value = line.mid(equals + 1).trimmed();
        if (value.startsWith('\'') && value.endsWith('\'')) {
            value = value.mid(1, value.size() - 2);
        }
        // The password file reaches libpq here and in the workstations a benchmark starts.
        if (line.left(equals) == "PGPASSFILE") {
            qputenv("PGPASSFILE", value);
        } else if (line.left(equals) == "VINTREL_TEST_SERVER") {
            m_server = QString::fromUtf8(value);
        }
    }
}

BenchServer::~BenchServer()
{
    if (m_cluster) {
        try {
            runScript({QStringLiteral("stop"), m_cluster->path() + QStringLiteral("/c")});
        } catch (const std::exception &error) {
            std::fprintf(stderr, "%s\n", error.what());
        }
    }
}

QString BenchServer::database(const QString &name, const Fill &fill)
{
    const QString location = m_server + QStringLiteral(" dbname=") + name;
    {
        hospitaldb::PostgresSession admin(m_server + QStringLiteral(" dbname=postgres"), false);
        auto exists = admin.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
        exists->bind(1, QVariant(name));
        if (exists->step()) {
            return location;
        }
        admin.run(QStringLiteral("CREATE DATABASE %1").arg(name));
    }
    std::fprintf(stderr, "filling the database %s\n", qPrintable(name));
    {
        hospitaldb::PostgresSession schema(location, false);
        hospitaldb::createServerSchemas(schema);
    }
    hospitaldb::SqliteFolder data(location);
    fill(data);
    // The role analyses the hospital's tables; the server's shared catalogues are not its own.
    data.exec(QStringLiteral("SET client_min_messages = error"));
    data.exec(QStringLiteral("ANALYZE"));
    return location;
}

} // namespace bench
