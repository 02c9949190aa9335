// The main window at rest: signed in on the demo department, whose ward requests wait, so the pending
// alert's button flashes and its ticker types while nothing else happens. Over $IDLE_SECONDS (60 by
// default) it counts the processor time of the whole process (every thread, user and system) as a share
// of one core, and its wake-ups (context switches) a second. Beside it, a bare Qt window at rest for the
// same time, the floor of a program that only waits, and a bare Qt window that animates as the alert does
// (a label typing the ticker every 150 ms, a tool button flashing between two colours every 250 ms), the
// floor of what the alert's two timers and repaints cost on this display.
//
// Run it on a display to see what a workstation sees: xvfb-run -a -s "-screen 0 1280x1024x24"
// build/bench/idle/bench_idle (without one it runs offscreen, which paints into memory only). The process
// sends its repaints to the X server as the program does; IDLE_QT_DEFAULTS=1 runs all three with Qt's
// own way of sending them, for the figures of bare Qt as it comes.
#include "app/Main.h"
#include "app/ProgramWindows.h"
#include "app/frmMainMenu.h"
#include "bench/support/BenchMain.h"
#include "bench/support/ScriptedSignIn.h"
#include "core/Globals.h"
#include "hospitaldb/DataFolder.h"
#include "hospitaldb/PasswordHash.h"
#include "hospitaldb/demo/DemoDepartment.h"
#include "hospitaldb/demo/ReferenceData.h"
#include "hospitaldb/demo/SqliteFolder.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/RepaintTransport.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <stdexcept>
#include <sys/resource.h>

namespace {

int idleSeconds()
{
    const int seconds = qEnvironmentVariableIntValue("IDLE_SECONDS");
    return seconds > 0 ? seconds : 60;
}

// The process's processor time (seconds) and context switches so far.
struct Usage
{
    double cpu = 0;
    long switches = 0;

    static Usage now()
    {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        const auto seconds = [](const timeval &t) {
            return double(t.tv_sec) + double(t.tv_usec) / 1e6;
        };
        return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_nvcsw + usage.ru_nivcsw};
    }
};

// Runs the event loop for `milliseconds`. Kept out of line under its own name, so that a profiler can
// count the rest alone (valgrind --tool=callgrind --toggle-collect='*restFor*').
Q_NEVER_INLINE void restFor(int milliseconds)
{
    QEventLoop rest;
    QTimer::singleShot(milliseconds, &rest, &QEventLoop::quit);
    rest.exec();
}

// Runs the event loop for the idle time and reports the share of a core and the wake-ups a second.
void measureRest(benchmark::State &state)
{
    const int seconds = idleSeconds();
    // The first second settles what the window's showing started.
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
    const Usage before = Usage::now();
    restFor(seconds * 1000);
    const Usage after = Usage::now();
    state.SetIterationTime(seconds);
    state.counters["cpu_percent"] = 100.0 * (after.cpu - before.cpu) / seconds;
    state.counters["wakeups_per_s"] = double(after.switches - before.switches) / seconds;
}

struct Demo
{
    QTemporaryDir folder;
    QString employee;
    QString password;
};

Demo &demo()
{
    static Demo made = [] {
        Demo demo;
        QFile::setPermissions(demo.folder.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        hospitaldb::createDataFolder(demo.folder.path());
        hospitaldb::SqliteFolder data(demo.folder.path());
        hospitaldb::loadReferenceData(data);
        const hospitaldb::DemoCredentials credentials
            = hospitaldb::loadDemoDepartment(data, hospitaldb::Strength::Minimum);
        for (const hospitaldb::DemoSignIn &signIn : credentials.signIns) {
            if (!signIn.password.isEmpty()) {
                demo.employee = signIn.employeeCode;
                demo.password = signIn.password;
                break;
            }
        }
        return demo;
    }();
    return made;
}

void BM_MainWindowAtRest_Program(benchmark::State &state)
{
    qputenv("VINTREL_DATA", demo().folder.path().toUtf8());
    bench::ScriptedSignIn runner(demo().employee, demo().password);
    ui::ModalRunner *previous = ui::ModalRunner::install(&runner);
    for (auto _ : state) {
        if (Main() != ExitNormal) {
            state.SkipWithError("the start-up failed");
            break;
        }
        auto *menu = static_cast<frmMainMenu *>(ui::FormRegistry::defaultInstance(typeid(frmMainMenu)));
        if (!menu || !menu->Label1->isVisible()) {
            state.SkipWithError("no ward request waits: the pending alert is not shown");
            break;
        }
        measureRest(state);
        ui::FormRegistry::unloadAll();
        ui::FormRegistry::destroyAll();
        gSession->sqlconnection()->Close();
    }
    ui::ModalRunner::install(previous);
}

// A bare Qt window with a caption at rest: what waiting alone costs.
void BM_MainWindowAtRest_BareQt(benchmark::State &state)
{
    for (auto _ : state) {
        QWidget window;
        auto *label = new QLabel(QStringLiteral("There are pending requests."), &window);
        label->move(20, 20);
        window.resize(800, 600);
        window.show();
        measureRest(state);
    }
}

// A bare Qt window animating as the pending alert does: a label typing the ticker text and a tool
// button flashing between the alert's two colours, on timers of the same intervals.
void BM_MainWindowAtRest_BareQtAnimated(benchmark::State &state)
{
    for (auto _ : state) {
        QWidget window;
        auto *label = new QLabel(&window);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(300, 34, 260, 17);
        auto *button = new QToolButton(&window);
        button->setAutoRaise(true);
        button->setAutoFillBackground(true);
        button->setIcon(QIcon(QPixmap(30, 30)));
        button->setIconSize(QSize(30, 30));
        button->setGeometry(562, 14, 36, 36);
        window.resize(800, 600);
        window.show();
        QTimer ticker;
        QTimer flash;
        const QString text = QStringLiteral("There are pending requests.");
        int typed = 0;
        bool light = false;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            typed = typed < text.size() ? typed + 1 : 1;
            label->setText(text.left(typed));
        });
        QObject::connect(&flash, &QTimer::timeout, [&] {
            light = !light;
            QPalette colours = button->palette();
            colours.setColor(QPalette::Button, light ? QColor(0xC8, 0xE3, 0xCB) : QColor(0x96, 0xA6, 0x79));
            colours.setColor(QPalette::Window, colours.color(QPalette::Button));
            button->setPalette(colours);
        });
        ticker.start(150);
        flash.start(250);
        measureRest(state);
    }
}

BENCHMARK(BM_MainWindowAtRest_BareQt)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_MainWindowAtRest_BareQtAnimated)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_MainWindowAtRest_Program)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // As the program sends its repaints (the bare windows share the process, and so the setting);
    // IDLE_QT_DEFAULTS=1 measures all three with Qt's own.
    if (!qEnvironmentVariableIsSet("IDLE_QT_DEFAULTS")) {
        ui::sendRepaintsAsRequests();
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The subsystems' windows the main window opens, as the program has them.
    installProgramWindows();
    return bench::runBenchmarks(argc, argv, [] { demo(); });
}
