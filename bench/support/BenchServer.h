// The PostgreSQL server a benchmark runs on: the one $VINTREL_BENCH_SERVER names, otherwise a throwaway
// cluster started for the run and stopped at its end.
#pragma once

#include "bench/support/BenchData.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace bench {

class BenchServer
{
public:
    // Starts the throwaway cluster (tests/support/pgcluster) unless $VINTREL_BENCH_SERVER names a
    // server (a libpq connection string whose role may create databases).
    BenchServer();
    // Stops the throwaway cluster.
    ~BenchServer();
    BenchServer(const BenchServer &) = delete;
    BenchServer &operator=(const BenchServer &) = delete;

    // The connection string of the database `name` holding the hospital's schemas; created and filled
    // by `fill` when it is missing (kept on a named server, so later runs reuse it).
    QString database(const QString &name, const Fill &fill);

private:
    QString m_server;
    std::unique_ptr<QTemporaryDir> m_cluster;
};

} // namespace bench
