// Start-up to the sign-in window, measured from outside: the program is started as a process on the
// display and timed until its first window (the sign-in dialog) is mapped, then ended; beside it the bare
// Qt program that shows a dialog of the same fields (bench_bare_signin). Each run reports the time to the
// window and the processor time the process used by then (user and system).
//
// Needs a display: xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/startup/bench_signin_window
//   --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
// The time ratio is the two medians'; cpu_ms is the processor time of one start-up. $STARTUP_PROGRAM
// names another build of the program to time in its place (an earlier one, to compare).
// $STARTUP_WRAPPER, when set, is put before each command (e.g. "valgrind --tool=callgrind"): the
// wrapper's own process is what is timed and ended (SIGTERM, so that callgrind writes its counts).
#include "bench/support/BenchMain.h"
#include "hospitaldb/DataFolder.h"
#include "hospitaldb/demo/DemoDepartment.h"
#include "hospitaldb/demo/ReferenceData.h"
#include "hospitaldb/demo/SqliteFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <csignal>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>
#include <xcb/xcb.h>

extern char **environ;

namespace {

// A demo department's data folder the program signs into.
QString dataFolder()
{
    static const std::unique_ptr<QTemporaryDir> folder = [] {
        auto made = std::make_unique<QTemporaryDir>();
        QFile::setPermissions(made->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        hospitaldb::createDataFolder(made->path());
        hospitaldb::SqliteFolder data(made->path());
        hospitaldb::loadReferenceData(data);
        hospitaldb::loadDemoDepartment(data, hospitaldb::Strength::Minimum);
        return made;
    }();
    return folder->path();
}

// The display's root window, watched for the windows that processes map on it.
class Display
{
public:
    Display()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection)) {
            throw std::runtime_error("no display: run under xvfb-run");
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~Display() { xcb_disconnect(m_connection); }

    // Waits until a top-level window is mapped (menus and tips, which bypass the window manager, do not
    // count); false after `timeoutMs`.
    bool waitForWindow(int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY
                    && !reinterpret_cast<xcb_map_notify_event_t *>(event)->override_redirect;
                free(event);
                if (mapped) {
                    return true;
                }
            }
            const int left = timeoutMs - int(waited.elapsed());
            if (left <= 0) {
                return false;
            }
            pollfd socket {xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&socket, 1, left);
        }
    }

    // Drops what earlier runs left.
    void drain()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            free(event);
        }
    }

private:
    xcb_connection_t *m_connection;
};

Display &display()
{
    static Display watched;
    return watched;
}

// Starts `program` (behind $STARTUP_WRAPPER), times it to its first window, ends it and reports the
// processor time it used.
void runToWindow(benchmark::State &state, const QString &program)
{
    QStringList command = qEnvironmentVariable("STARTUP_WRAPPER").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    command << program;
    std::vector<QByteArray> arguments;
    for (const QString &part : command) {
        arguments.push_back(part.toLocal8Bit());
    }
    std::vector<char *> argv;
    for (QByteArray &argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const int timeoutMs = command.size() > 1 ? 600000 : 30000;
    double cpu = 0;
    for (auto _ : state) {
        display().drain();
        QElapsedTimer timer;
        timer.start();
        pid_t child = 0;
        if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("the program could not be started");
            break;
        }
        const bool shown = display().waitForWindow(timeoutMs);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        kill(child, SIGTERM);
        int status = 0;
        rusage usage {};
        wait4(child, &status, 0, &usage);
        if (!shown) {
            state.SkipWithError("no window was shown");
            break;
        }
        state.SetIterationTime(seconds);
        cpu += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
            + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
}

void BM_SignInWindow_Program(benchmark::State &state)
{
    qputenv("VINTREL_DATA", dataFolder().toUtf8());
    runToWindow(state, qEnvironmentVariable("STARTUP_PROGRAM", QStringLiteral(VINTREL_PROGRAM)));
}

void BM_SignInWindow_BareQt(benchmark::State &state)
{
    runToWindow(state, QStringLiteral(BARE_SIGNIN_PROGRAM));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Starts a run: $STARTUP_RUNS (10 by default; 1 is enough under callgrind).
    const int runs
        = qEnvironmentVariableIntValue("STARTUP_RUNS") > 0 ? qEnvironmentVariableIntValue("STARTUP_RUNS") : 10;
    for (auto [name, run] : {std::pair {"BM_SignInWindow_BareQt", &BM_SignInWindow_BareQt},
                             std::pair {"BM_SignInWindow_Program", &BM_SignInWindow_Program}}) {
        benchmark::RegisterBenchmark(name, run)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(runs);
    }
    return bench::runBenchmarks(argc, argv, [] {
        dataFolder();
        display();
    });
}
