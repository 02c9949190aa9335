// Workstations saving at once: each a process of its own that saves ten-line in-patient requests on one
// hospital ($BENCH_PATIENTS generated patients, 50,000 by default), first on a data folder, then on a
// PostgreSQL server ($VINTREL_BENCH_SERVER, otherwise a throwaway cluster); 8, 20 and 50 of them, saving
// back to back and paced (each workstation one save every 5 seconds, as clerks at work). Reports per
// engine, workstation count and pace the saves a second, the failed saves (give-ups), the charge slips and
// request numbers drawn twice (must be none, also in the database), the time each save took from the
// click to the commit (median, p99 and max), and the processor time a save cost the workstation's
// process and, on a server, its server process.
//
// $VINTREL_BENCH_SAVES names a file that gets a line per save: engine, workstations, pace, workstation,
// start (ms after the workstation's start), microseconds.
//
// The machine's load average (1 and 5 minutes) at the end of each run is printed beside its figures. With
// --rounds R every run (engine, workstation count, pace) is made R times, each round in a random order,
// so a change in the machine's load falls on all of them alike.
//
// bench_workstations [--seconds S] [--workstations N,N…] [--pace back-to-back|paced|both] [--every-ms P]
//                    [--engine sqlite|postgres|both] [--rounds R]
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
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QString Employee = QStringLiteral("1203");

// Processor time (user and system) of this process, in microseconds.
qint64 ownCpuMicroseconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 + usage.ru_utime.tv_usec
        + usage.ru_stime.tv_usec;
}

// Processor time of a process of this machine (the workstation's server process), in microseconds; 0
// when it cannot be read.
qint64 cpuMicrosecondsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray text = stat.readAll();
    // Fields after the command's closing parenthesis: state is the 3rd, utime the 14th, stime the 15th.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) {
        return 0;
    }
    return (fields[11].toLongLong() + fields[12].toLongLong()) * 1000000 / sysconf(_SC_CLK_TCK);
}

// The machine's load average over the last minute and five minutes, as /proc/loadavg gives it.
QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArrayLiteral("? ?");
    }
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.value(0) + ' ' + fields.value(1);
}

struct Options
{
    int seconds = 60;
    QList<int> workstations {8, 20, 50};
    bool backToBack = true;
    bool paced = true;
    int everyMs = 5000;
    bool sqlite = true;
    bool postgres = true;
    int rounds = 1;
};

// One workstation: saves until the time is up, back to back or (everyMs > 0) starting one save every
// everyMs, the workstations' first saves spread over that time. Prints "ready" once signed in and starts
// at the line that follows on its input; then "slip microseconds start-ms" per save, "error text" per
// failure, and at the end "cpu" with its own and its server process's processor microseconds.
int workstation(const QString &location, int seconds, int everyMs, int index, int workstations)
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
    // The server process serving this workstation, when the server runs on this machine.
    qint64 serverPid = 0;
    if (location.contains(QLatin1Char('='))) {
        serverPid = connection->execute(QStringLiteral("SELECT pg_backend_pid()")).field(0).toInteger();
    }
    // Signed in: the workstations start saving together once all are (a department's workstations
    // are running before the clerks save; starting fifty programs at once is not what is measured).
    std::printf("ready\n");
    std::fflush(stdout);
    char go[8] = {};
    if (!std::fgets(go, sizeof go, stdin)) {
        return 1;
    }
    const qint64 ownCpuAtStart = ownCpuMicroseconds();
    const qint64 serverCpuAtStart = cpuMicrosecondsOf(serverPid);
    QElapsedTimer clock;
    clock.start();
    qint64 nextStart = everyMs > 0 ? qint64(everyMs) * index / std::max(workstations, 1) : 0;
    for (qsizetype n = index;; n += workstations) {
        if (everyMs > 0) {
            if (nextStart > clock.elapsed()) {
                QThread::msleep(nextStart - clock.elapsed());
            }
            nextStart += everyMs;
        }
        if (clock.elapsed() >= seconds * 1000LL) {
            break;
        }
        const auto &[hospNum, idNum] = admissions[n % admissions.size()];
        const qint64 startedMs = clock.elapsed();
        QElapsedTimer save;
        save.start();
        try {
            const QString slip = RequestSave(*connection, stockCard)
                                     .save(bench::tenLineRequest(hospNum, idNum, Employee))
                                     .chargeSlipNumber;
            std::printf("slip %s %lld %lld\n", qPrintable(slip), save.nsecsElapsed() / 1000, startedMs);
        } catch (const std::exception &error) {
            std::printf("error %s\n", QString::fromUtf8(error.what()).simplified().toUtf8().constData());
        }
        std::fflush(stdout);
    }
    std::printf("cpu %lld %lld\n", ownCpuMicroseconds() - ownCpuAtStart,
                cpuMicrosecondsOf(serverPid) - serverCpuAtStart);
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
void runWorkstations(const char *engine, const QString &location, int workstations, int everyMs, int seconds)
{
    const char *pace = everyMs > 0 ? "paced" : "back-to-back";
    std::fprintf(stderr, "%s: %d workstations saving %s for %d s\n", engine, workstations, pace, seconds);
    QList<QProcess *> children;
    for (int i = 0; i < workstations; ++i) {
        auto *child = new QProcess;
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--workstation"), location, QString::number(seconds), QString::number(everyMs),
                      QString::number(i), QString::number(workstations)});
        children << child;
    }
    for (QProcess *child : std::as_const(children)) {
        while (!child->canReadLine() && child->waitForReadyRead(120000)) { }
        child->readLine();
    }
    for (QProcess *child : std::as_const(children)) {
        child->write("go\n");
        child->waitForBytesWritten();
    }
    // Every save's workstation, start (ms after the workstation's start) and microseconds, for a closer look.
    FILE *savesFile = nullptr;
    if (!qEnvironmentVariableIsEmpty("VINTREL_BENCH_SAVES")) {
        savesFile = std::fopen(qgetenv("VINTREL_BENCH_SAVES").constData(), "a");
    }
    QList<qint64> times;
    QStringList errors;
    QStringList slips;
    qint64 clientCpu = 0;
    qint64 serverCpu = 0;
    for (QProcess *child : std::as_const(children)) {
        child->waitForFinished(seconds * 1000 + 120000);
        for (const QByteArray &line : child->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.value(0) == "slip" && words.size() == 4) {
                slips << QString::fromLatin1(words[1]);
                times << words[2].toLongLong();
                if (savesFile) {
                    std::fprintf(savesFile, "%s %d %s %d %s %s\n", engine, workstations, pace,
                                 int(children.indexOf(child)), words[3].constData(), words[2].constData());
                }
            } else if (words.value(0) == "cpu" && words.size() == 3) {
                clientCpu += words[1].toLongLong();
                serverCpu += words[2].toLongLong();
            } else if (words.value(0) == "error") {
                errors << QString::fromUtf8(line.mid(6));
            }
        }
        delete child;
    }
    if (savesFile) {
        std::fclose(savesFile);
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
    std::printf("%-9s %3d ws %-12s %3d s  %6.1f saves/s  save ms: median %7.1f  p99 %8.1f  max %8.1f  "
                "saves %6lld  give-ups %4lld  duplicate slips %lld  duplicate request numbers %lld  "
                "cpu ms/save: workstation %.2f server %.2f  load %s\n",
                engine, workstations, pace, seconds, double(times.size()) / seconds, percentile(times, 0.5),
                percentile(times, 0.99), times.isEmpty() ? 0.0 : double(times.last()) / 1000.0, qint64(times.size()),
                qint64(errors.size()), qint64(duplicateSlips), requestRows - distinctRequests,
                times.isEmpty() ? 0.0 : double(clientCpu) / 1000.0 / double(times.size()),
                times.isEmpty() ? 0.0 : double(serverCpu) / 1000.0 / double(times.size()), loadAverage().constData());
    for (const QString &error : errors.mid(0, 5)) {
        std::printf("  error: %s\n", qPrintable(error));
    }
    std::fflush(stdout);
}

struct Run
{
    const char *engine;
    QString location;
    int workstations;
    int everyMs;
};

// Every workstation count, back to back and paced, on each location; in the given order for one round,
// each round in a random order for more.
void runAll(const QList<std::pair<const char *, QString>> &locations, const Options &options)
{
    QList<Run> runs;
    for (const auto &[engine, location] : locations) {
        for (const int workstations : options.workstations) {
            if (options.backToBack) {
                runs.append({engine, location, workstations, 0});
            }
            if (options.paced) {
                runs.append({engine, location, workstations, options.everyMs});
            }
        }
    }
    std::mt19937 random(std::random_device {}());
    for (int round = 0; round < options.rounds; ++round) {
        if (options.rounds > 1) {
            std::shuffle(runs.begin(), runs.end(), random);
            std::printf("round %d\n", round + 1);
        }
        for (const Run &run : std::as_const(runs)) {
            runWorkstations(run.engine, run.location, run.workstations, run.everyMs, options.seconds);
        }
    }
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
    if (args.value(0) == QLatin1String("--workstation") && args.size() == 6) {
        return workstation(args[1], args[2].toInt(), args[3].toInt(), args[4].toInt(), args[5].toInt());
    }
    Options options;
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--seconds")) {
            options.seconds = args[i + 1].toInt();
        } else if (args[i] == QLatin1String("--workstations")) {
            options.workstations.clear();
            for (const QString &count : args[i + 1].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                options.workstations << std::max(1, count.toInt());
            }
        } else if (args[i] == QLatin1String("--pace")) {
            options.backToBack = args[i + 1] != QLatin1String("paced");
            options.paced = args[i + 1] != QLatin1String("back-to-back");
        } else if (args[i] == QLatin1String("--every-ms")) {
            options.everyMs = std::max(1, args[i + 1].toInt());
        } else if (args[i] == QLatin1String("--engine")) {
            options.sqlite = args[i + 1] != QLatin1String("postgres");
            options.postgres = args[i + 1] != QLatin1String("sqlite");
        } else if (args[i] == QLatin1String("--rounds")) {
            options.rounds = std::max(1, args[i + 1].toInt());
        }
    }
    try {
        bench::BenchData folder("VINTREL_BENCH_WORKSTATIONS_DATA", fill);
        std::unique_ptr<bench::BenchServer> server;
        QList<std::pair<const char *, QString>> locations;
        if (options.sqlite) {
            locations.append({"sqlite", folder.folder()});
        }
        if (options.postgres) {
            server = std::make_unique<bench::BenchServer>();
            locations.append({"postgres", server->database(QStringLiteral("vintrel_bench_workstations"), fill)});
        }
        runAll(locations, options);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_workstations: %s\n", error.what());
        return 1;
    }
    return 0;
}
