// The month's transaction report as the clerk sees it, on a real X server: the program started and signed
// in, its main window's "Transaction Report" opens the date dialog, Enter is pressed in it through the server (its test
// extension, as a keyboard would), and the clock stops once the viewer's window is on screen with page 1 painted: its
// pixels are read back from the server until the page's paper shows where the page lies. Beside it, the same month's
// dataset SQL run bare (its statement prepared once, every row read) on a session of its own. The first
// run of each side (first_ms) meets the database as a program just signed in does.
//
// Run it on a display: xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/screen/bench_screen. The
// folder is $VINTREL_BENCH_DATA (generated there once when it is missing), otherwise a temporary folder
// generated once per run; BENCH_PATIENTS overrides 50,000 patients.
#include "app/Main.h"
#include "app/ProgramWindows.h"
#include "app/frmMainMenu.h"
#include "bench/support/BenchData.h"
#include "bench/support/BenchMain.h"
#include "bench/support/MonthQuery.h"
#include "bench/support/ScriptedSignIn.h"
#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "core/frmReportDate.h"
#include "core/frmReportViewer.h"
#include "hospitaldb/demo/SqliteFolder.h"
#include "platform/clock/Clock.h"
#include "platform/db/CallLog.h"
#include "platform/report/PageArea.h"
#include "platform/report/PrintMemory.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <stdexcept>
#include <valgrind/callgrind.h>

namespace {

const QString Employee = QStringLiteral("9902");
const QString Password = QStringLiteral("bench clerk 9902");
const QDate Until = bench::MonthQuery::historyEnd();
const QDate MonthStart = bench::MonthQuery::monthStart();
const QDate MonthEnd = bench::MonthQuery::monthEnd();
const QString TemplatePath = QStringLiteral(VINTREL_REPORTS_DIR "/NuclearTrans.RPT");

QString dataFolder()
{
    return bench::MonthQuery::hospitalFolder();
}

// Marks a timed part for callgrind: run the bench under valgrind --tool=callgrind --collect-atstart=no and
// each timed part is dumped under its name with the instructions it ran (the machine's own counters are
// not always there to read). Outside valgrind the marks cost nothing.
class InstructionCount
{
public:
    void start()
    {
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
    }
    void stop(const char *part)
    {
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(part);
    }
};

// The X server as a keyboard and a screen: key presses through its test extension, pixels read back.
class XServer
{
public:
    XServer()
        : m_display(XOpenDisplay(nullptr))
    {
        void *library = dlopen("libXtst.so.6", RTLD_NOW);
        if (!m_display || !library) {
            throw std::runtime_error("a display with the XTEST extension (libXtst) is needed: run under Xvfb");
        }
        m_fakeKey = reinterpret_cast<FakeKey>(dlsym(library, "XTestFakeKeyEvent"));
        if (!m_fakeKey) {
            throw std::runtime_error("libXtst has no XTestFakeKeyEvent");
        }
    }
    ~XServer() { XCloseDisplay(m_display); }

    void focus(WId window)
    {
        XSetInputFocus(m_display, Window(window), RevertToParent, CurrentTime);
        XSync(m_display, False);
    }

    void press(KeySym key)
    {
        const KeyCode code = XKeysymToKeycode(m_display, key);
        m_fakeKey(m_display, code, True, 0);
        m_fakeKey(m_display, code, False, 0);
        XFlush(m_display);
    }

    // Whether the pixel at (x, y) of the window is white on the server's screen.
    bool isWhite(WId window, int x, int y)
    {
        XImage *image = XGetImage(m_display, Window(window), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) {
            return false;
        }
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel == 0xFFFFFF;
    }

private:
    using FakeKey = int (*)(Display *, unsigned int, int, unsigned long);
    Display *m_display;
    FakeKey m_fakeKey = nullptr;
};

template<class T> T *shownWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *form = dynamic_cast<T *>(widget);
            form && form->isVisible() && form->windowHandle() && form->windowHandle()->isExposed()) {
            return form;
        }
    }
    return nullptr;
}

// Watches the screen while the menu item runs: gives the date dialog the month, presses Enter in it
// through the server, and stops the clock when page 1 of the viewer shows on the server's screen.
class ScreenDriver : public QObject
{
public:
    explicit ScreenDriver(XServer &server)
        : m_server(server)
    {
        m_tick.setInterval(1);
        connect(&m_tick, &QTimer::timeout, this, [this] { look(); });
    }

    void begin()
    {
        m_phase = Phase::WaitingForDialog;
        m_tick.start();
    }

    double milliseconds = 0;

private:
    enum class Phase { WaitingForDialog, Focusing, WaitingForPage, Done };

    void look()
    {
        switch (m_phase) {
        case Phase::WaitingForDialog:
            if (frmReportDate *dialog = shownWindow<frmReportDate>()) {
                dialog->dtStart->setValue(MonthStart);
                dialog->dtEnd->setValue(MonthEnd);
                m_server.focus(dialog->winId());
                m_dialog = dialog->windowHandle();
                m_phase = Phase::Focusing;
            }
            break;
        case Phase::Focusing:
            if (QGuiApplication::focusWindow() == m_dialog) {
                m_phase = Phase::WaitingForPage;
                m_clock.start();
                m_count.start();
                m_server.press(XK_Return);
            }
            break;
        case Phase::WaitingForPage:
            if (frmReportViewer *viewer = shownWindow<frmReportViewer>()) {
                report::PageArea &pages = *viewer->CRViewer1->pageArea();
                if (pages.paintedPages().empty() || pages.paintedPages().front() != 0) {
                    break;
                }
                // The middle of page 1's top margin: paper, whatever the report prints.
                const QWidget *viewport = pages.viewport();
                const QPoint paper = viewport->mapTo(viewer, QPoint(viewport->width() / 2, report::PageArea::Gap + 8));
                if (!m_server.isWhite(viewer->winId(), paper.x(), paper.y())) {
                    break;
                }
                milliseconds = double(m_clock.nsecsElapsed()) / 1e6;
                m_count.stop("report-on-screen");
                m_phase = Phase::Done;
                m_tick.stop();
                viewer->unload();
            }
            break;
        case Phase::Done:
            break;
        }
    }

    XServer &m_server;
    QTimer m_tick;
    Phase m_phase = Phase::Done;
    QWindow *m_dialog = nullptr;
    QElapsedTimer m_clock;
    InstructionCount m_count;
};

// Signs the bench clerk in through the sign-in dialog and opens the main window, as the program starts:
// the report is asked for from the main window's menu, with its alerts and polls running behind it.
void startProgram()
{
    {
        hospitaldb::SqliteFolder data(dataFolder());
        bench::addClerk(data, Employee, Password);
        // The transaction report's right.
        data.insertRows(QStringLiteral("DELETE FROM tbNuclearUserRights WHERE EmployeeID = ?"),
                        {hospitaldb::row({Employee})});
        data.insertRows(QStringLiteral("INSERT INTO tbNuclearUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                        {hospitaldb::row({Employee, QStringLiteral("|12")})});
    }
    qputenv("VINTREL_DATA", dataFolder().toUtf8());
    SetReportsFolder(QStringLiteral(VINTREL_REPORTS_DIR));
    installProgramWindows();
    bench::ScriptedSignIn runner(Employee, Password);
    ui::ModalRunner *previous = ui::ModalRunner::install(&runner);
    const int started = Main();
    ui::ModalRunner::install(previous);
    if (started != ExitNormal || !ui::FormRegistry::defaultInstance(typeid(frmMainMenu))) {
        throw std::runtime_error("the program did not start");
    }
}

// Enter in the date dialog to page 1 of the viewer on screen, from the main window's "Transaction Report".
void BM_MonthReportOnScreen_Program(benchmark::State &state)
{
    auto *menu = static_cast<frmMainMenu *>(ui::FormRegistry::defaultInstance(typeid(frmMainMenu)));
    XServer server;
    ScreenDriver driver(server);
    double first = -1;
    for (auto _ : state) {
        driver.begin();
        menu->mnuAuditReport->trigger();
        state.SetIterationTime(driver.milliseconds / 1e3);
        if (first < 0) {
            first = driver.milliseconds;
        }
    }
    // The first report of the process is the one a clerk meets after signing in: nothing of it is cached.
    state.counters["first_ms"] = first;
    db::CallLog::instance().clear();
}

// The month's dataset SQL bare: its statement prepared once, bound and every row read.
void BM_MonthReport_Bare(benchmark::State &state)
{
    bench::MonthQuery query(dataFolder(), TemplatePath, MonthStart, MonthEnd);
    InstructionCount count;
    qint64 rows = 0;
    double first = -1;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        count.start();
        rows = query.run();
        count.stop("bare-query");
        if (first < 0) {
            first = double(clock.nsecsElapsed()) / 1e6;
        }
    }
    state.counters["rows"] = double(rows);
    state.counters["first_ms"] = first;
}

BENCHMARK(BM_MonthReport_Bare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MonthReportOnScreen_Program)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    // The real window system: the point is what the clerk sees on a screen.
    qputenv("QT_QPA_PLATFORM", "xcb");
    // As the program does.
    platform::keepLocalTimeZone();
    report::keepPageBuffersInHeap();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vintrel"));
    QApplication::setQuitOnLastWindowClosed(false);
    const std::vector<bench::Pair> pairs {
        {"BM_MonthReportOnScreen_Program/iterations:3/manual_time", "BM_MonthReport_Bare/iterations:3"},
    };
    const int result = bench::runBenchmarks(
        argc, argv,
        [] {
            dataFolder();
            startProgram();
        },
        pairs);
    ui::FormRegistry::destroyAll();
    return result;
}
