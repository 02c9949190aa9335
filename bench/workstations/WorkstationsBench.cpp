// Eight workstations saving at once: each a process of its own that saves ten-line in-patient requests back
// to back for a minute on one hospital ($BENCH_PATIENTS generated patients, 50,000 by default), first on a
// data folder, then on a PostgreSQL server ($VINTREL_BENCH_SERVER, otherwise a throwaway cluster). Reports
// per engine the saves, the failed saves, the charge slips and request numbers drawn twice (must be none,
// also in the database), and the time each save took from the click to the commit: median, p99 and max.
//
// bench_workstations [--seconds S] [--workstations N] [--pause-ms P] [--engine sqlite|postgres|both]
#include "bench/support/BenchData.h"
#include "bench/support/BenchServer.h"
#include "bench/support/TenLineRequest.h"
#include "core/StockCardPosting.h"
#include "hospitaldb/demo/SqliteFolder.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/suite/clsMedItem.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const QString Employee = QStringLiteral("1203");

struct Options
{
    int seconds = 60;
    int workstations = 8;
    int pauseMs = 0;
    bool sqlite = true;
    bool postgres = true;
};

// One workstation: saves until the time is up; prints "slip microseconds" per save, "error text" per failure.
int workstation(const QString &location, int seconds, int pauseMs, int index)
{
    auto connection = std::make_shared<db::Connection>(location);
    Corvane_MedItem::clsMedItem medItem;
    medItem.InitConnect(connection);
    const StockCardPosting stockCard(medItem, Employee);
    QList<std::pair<QString, QString>> admissions;
    for (db::Recordset rows = connection->execute(
             QStringLiteral("SELECT TOP 500 HospNum, IdNum FROM PATIENT_DATA..tbPatient ORDER BY IdNum DESC"));
         !rows.Eof(); rows.MoveNext()) {
        admissions.append({rows.field(0).toString(), rows.field(1).toString()});
    }
    QElapsedTimer clock;
    clock.start();
    for (qsizetype n = index; clock.elapsed() < seconds * 1000LL; n += 8) {
        const auto &[hospNum, idNum] = admissions[n % admissions.size()];
        QElapsedTimer save;
        save.start();
        try {
            const QString slip = RequestSave(*connection, stockCard)
                                     .save(bench::tenLineRequest(hospNum, idNum, Employee))
                                     .chargeSlipNumber;
            std::printf("slip %s %lld\n", qPrintable(slip), save.nsecsElapsed() / 1000);
        } catch (const std::exception &error) {
            std::printf("error %s\n", QString::fromUtf8(error.what()).simplified().toUtf8().constData());
        }
        std::fflush(stdout);
        if (pauseMs > 0) {
            QThread::msleep(pauseMs);
        }
    }
    return 0;
}

double percentile(QList<qint64> sorted, double p)
{
    if (sorted.isEmpty()) {
        return 0;
    }
    const qsizetype at = std::min(sorted.size() - 1, qsizetype(p * double(sorted.size())));
    return double(sorted[at]) / 1000.0;
}

// Starts the workstations on a location, waits for them, and prints one line of figures.
void runEngine(const char *engine, const QString &location, const Options &options)
{
    std::fprintf(stderr, "%s: %d workstations saving for %d s\n", engine, options.workstations, options.seconds);
    QList<QProcess *> children;
    for (int i = 0; i < options.workstations; ++i) {
        auto *child = new QProcess;
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--workstation"), location, QString::number(options.seconds),
                      QString::number(options.pauseMs), QString::number(i)});
        children << child;
    }
    QList<qint64> times;
    QStringList errors;
    QStringList slips;
    for (QProcess *child : std::as_const(children)) {
        child->waitForFinished(options.seconds * 1000 + 120000);
        for (const QByteArray &line : child->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.value(0) == "slip" && words.size() == 3) {
                slips << QString::fromLatin1(words[1]);
                times << words[2].toLongLong();
            } else if (words.value(0) == "error") {
                errors << QString::fromUtf8(line.mid(6));
            }
        }
        delete child;
    }
    std::sort(times.begin(), times.end());
    const qsizetype duplicateSlips = slips.size() - QSet<QString>(slips.begin(), slips.end()).size();
    db::Connection check(location);
    const qint64 requestRows
        = check.execute(QStringLiteral("SELECT COUNT(*) FROM tbNucMaster WHERE UserID = ?"), {Employee})
              .field(0)
              .toInteger();
    const qint64 distinctRequests
        = check
              .execute(QStringLiteral("SELECT COUNT(DISTINCT RequestNum) FROM tbNucMaster WHERE UserID = ?"),
                       {Employee})
              .field(0)
              .toInteger();
    std::printf("%-9s %3d ws %4d s  saves %6lld  errors %4lld  duplicate slips %lld  duplicate request numbers %lld  "
                "save ms: median %7.1f  p99 %8.1f  max %8.1f  (%.1f saves/s)\n",
                engine, options.workstations, options.seconds, qint64(times.size()), qint64(errors.size()),
                qint64(duplicateSlips), requestRows - distinctRequests, percentile(times, 0.5), percentile(times, 0.99),
                times.isEmpty() ? 0.0 : double(times.last()) / 1000.0, double(times.size()) / options.seconds);
    for (const QString &error : errors.mid(0, 5)) {
        std::printf("  error: %s\n", qPrintable(error));
    }
    std::fflush(stdout);
}

void fill(hospitaldb::SqliteFolder &data)
{
    bench::generatedHospital(bench::patientCount(50000), QDate(2026, 12, 5))(data);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--workstation") && args.size() == 5) {
        return workstation(args[1], args[2].toInt(), args[3].toInt(), args[4].toInt());
    }
    Options options;
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--seconds")) {
            options.seconds = args[i + 1].toInt();
        } else if (args[i] == QLatin1String("--workstations")) {
            options.workstations = args[i + 1].toInt();
        } else if (args[i] == QLatin1String("--pause-ms")) {
            options.pauseMs = args[i + 1].toInt();
        } else if (args[i] == QLatin1String("--engine")) {
            options.sqlite = args[i + 1] != QLatin1String("postgres");
            options.postgres = args[i + 1] != QLatin1String("sqlite");
        }
    }
    try {
        if (options.sqlite) {
            bench::BenchData folder("VINTREL_BENCH_WORKSTATIONS_DATA", fill);
            runEngine("sqlite", folder.folder(), options);
        }
        if (options.postgres) {
            bench::BenchServer server;
            runEngine("postgres", server.database(QStringLiteral("vintrel_bench_workstations"), fill), options);
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_workstations: %s\n", error.what());
        return 1;
    }
    return 0;
}
