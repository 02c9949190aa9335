// The start-up: every step and exit in order, the empty hospital record, and log-off signing in again.
#include "ProgramState.h"
#include "app/Main.h"
#include "app/frmMainMenu.h"
#include "platform/db/CallLog.h"
#include "platform/db/Connection.h"
#include "platform/suite/CatalogLookup.h"
#include "platform/suite/clsChart.h"
#include "platform/suite/clsImagingLookup.h"
#include "platform/suite/clsMedItem.h"
#include "platform/suite/clsMedList.h"
#include "platform/suite/clsOperator.h"
#include "platform/suite/clsPersonLookup.h"
#include "platform/ui/FormRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

using Corvane_Session::frmSignIn;
using namespace suitetest;

namespace {

// Looks the main menu up by type and checks the pointer for null, so a start-up that ended before
// any main menu existed reads as not open; a menu that exists but is unloaded or hidden also
// counts as closed.
bool mainWindowOpen()
{
    auto *menu = ui::FormRegistry::defaultInstance(typeid(frmMainMenu));
    return menu && menu->isLoaded() && menu->isVisible();
}

using StartupTest = ProgramTest;

// Main returns here with the main window still open, so the test can read the program-wide state
// the technologist's sign-in left behind.
TEST_F(StartupTest, SignsInAndOpensTheMainWindowWithTheProgramWideState)
{
    ui.onModal<frmSignIn>(signInAs(Technologist));
    EXPECT_EQ(Main(), ExitNormal);

    ASSERT_TRUE(mainWindowOpen());
    frmMainMenu &menu = ui::DefaultInstance<frmMainMenu>();
    EXPECT_EQ(menu.windowTitle(), "Visual Corvane - Isotrace");
    EXPECT_EQ(menu.mnuLogOff->text(), "Change Active &User");
    EXPECT_TRUE(ui.messages().isEmpty());

    // The operator's connection is the reference; gConnection and the catalogue, imaging and
    // medicine components must hold this very object, compared by pointer.
    const std::shared_ptr<db::Connection> connection = gSession->sqlconnection();
    EXPECT_EQ(gConnection, connection) << "the program-wide connection is the operator's own object";
    EXPECT_EQ(connection->DefaultDatabase(), "NUCLEAR");
    // The department's revenue ID and code, the hospital record's name and address, and the
    // technologist's employee code 1201 are all copied into globals during start-up.
    EXPECT_EQ(gRevenueID, "NU");
    EXPECT_EQ(gDeptCode, "NU");
    EXPECT_EQ(gCompany, "ST. VINCENT GENERAL HOSPITAL");
    EXPECT_EQ(gAddress1, "1 Rizal Ave");
    EXPECT_EQ(gEmployeeCode, "1201");
    EXPECT_EQ(gServerPassword, "");

    // The catalogue lookup is also given the hospital name from gCompany and is left in search
    // mode.
    EXPECT_EQ(gCatalogLookup->Connection(), connection);
    EXPECT_EQ(gCatalogLookup->CompanyName(), gCompany);
    EXPECT_TRUE(gCatalogLookup->SearchMode());
    EXPECT_EQ(gImagingLookup->InitConnection(), connection);
    EXPECT_EQ(gImagingLookup->Hospital(), gCompany);
    EXPECT_EQ(gImagingLookup->RevenueID(), "NU");
    EXPECT_EQ(gMedList->connection(), connection);
    EXPECT_EQ(gMedItem->connection(), connection);
    ASSERT_NE(gKeyFilter, nullptr);
    // The person lookup and the chart are given the program's connection string, so they share its connection.
    ASSERT_NE(gPersonLookup->connection(), nullptr);
    EXPECT_TRUE(*gPersonLookup->connection() == *connection);
    // Besides matching by value, the person lookup's connection must already be in the open state
    // when start-up ends.
    EXPECT_EQ(gPersonLookup->connection()->State(), 1);
    // The program-wide admission must be the chart's own object, not a separate one.
    EXPECT_EQ(gAdmission, gChart->Admission());
    EXPECT_TRUE(*gChart->connection() == *connection);
}

// One way the start-up ends early: how the data folder is changed, which component is made to fail
// to connect, whether the sign-in is cancelled, the critical message expected, the exit status
// Main must return, and a check that the next step never ran.
struct StartupExit
{
    const char *name;
    std::function<void(TestDataFolder &)> prepare;
    std::optional<suite::Component> failing;
    bool cancelSignIn;
    QString message; // empty: the start-up ends silently
    int status;
    // What the start-up must not have reached.
    std::function<bool()> notReached;
};

// Each row builds its own ProgramFixture inside the loop instead of using TEST_F, so the
// program-wide state and connect faults are released between rows; the rows follow the start-up's
// steps in order.
TEST(StartupExits, EachExitEndsWithoutAWindowAndWithItsOwnMessage)
{
    const QList<StartupExit> exits {
        {"sign-in cancelled",
         {},
         std::nullopt,
         true,
         QString(),
         ExitNormal,
         [] {
             // A cancelled sign-in leaves the key filter unset, so nothing after the sign-in ran;
             // the program still exits normally.
             return gKeyFilter == nullptr;
         }},
        {"hospital record missing",
         [](TestDataFolder &data) { data.scalar("DELETE FROM PATIENT_DATA..tbHospitalInfo"); }, std::nullopt, false,
         "The hospital record is missing.", ExitFailure,
         [] {
             // With the hospital record deleted, start-up stops with a message before the key
             // filter is made.
             return gKeyFilter == nullptr;
         }},
        {"person lookup cannot connect",
         {},
         suite::Component::PersonLookup,
         false,
         QString(),
         ExitFailure,
         [] {
             // The person lookup failing ends the start-up with no message, before the
             // program-wide connection is set and before the medicine list connects.
             return gConnection == nullptr && gMedList->connection() == nullptr;
         }},
        {"chart cannot connect",
         {},
         suite::Component::Chart,
         false,
         "The chart component cannot connect.",
         ExitFailure,
         [] {
             // A chart that cannot connect stops start-up before the admission is taken from it.
             return gAdmission == nullptr && gMedList->connection() == nullptr;
         }},
        {"medicine list cannot connect",
         {},
         suite::Component::MedList,
         false,
         "Cannot load supplies list.",
         ExitFailure,
         [] {
             // When the medicine list fails, the medicine item is never connected.
             return gMedItem->connection() == nullptr;
         }},
        {"medicine item cannot connect",
         {},
         suite::Component::MedItem,
         false,
         "Cannot load supplies information.",
         ExitFailure,
         [] {
             // The medicine item is the last component connected, so there is no later step to
             // check.
             return true;
         }},
    };
    for (const StartupExit &exit : exits) {
        SCOPED_TRACE(exit.name);
        ProgramFixture test;
        if (exit.prepare) {
            exit.prepare(test.data);
        }
        // The fault is declared after the fixture and so is destroyed first, lifting the fault at
        // the end of each row before the fixture releases the state.
        std::optional<suite::ScopedConnectFault> fault;
        if (exit.failing) {
            fault.emplace(*exit.failing);
        }
        if (exit.cancelSignIn) {
            test.ui.onModal<frmSignIn>([](frmSignIn &dialog) { dialog.cmdCancel->click(); });
        } else {
            test.ui.onModal<frmSignIn>(signInAs(Clerk));
        }
        // A row with an empty message sets no expectation; any message must be critical, OK-only
        // and titled "Vintrel".
        if (!exit.message.isEmpty()) {
            test.ui.expectMessage(exit.message)
                .withIcon(ui::Icon::Critical)
                .withButtons(ui::Buttons::OK)
                .withTitle("Vintrel");
        }
        // Cleared just before Main, so the call log holds only this row's calls when it is read
        // below.
        db::CallLog::instance().clear();

        EXPECT_EQ(Main(), exit.status);
        EXPECT_FALSE(mainWindowOpen());
        EXPECT_TRUE(exit.notReached());
        // Even a cancelled sign-in leaves the department code set.
        EXPECT_EQ(gDeptCode, "NU");
        // The optional equals the component only when it holds MedList; an empty optional never
        // matches.
        if (exit.failing == suite::Component::MedList) {
            for (const db::CallLogEntry &call : db::CallLog::instance().calls(db::Origin::Component)) {
                EXPECT_NE(call.name, "INVENTORY..spMedItem_Locations") << "the medicine item is never asked";
            }
        }
        test.ui.verify();
    }
}

// A data folder that is not there: the message names it and how to make one, no sign-in is shown,
// and the start-up fails (a script sees the status), unlike a cancelled sign-in.
TEST_F(StartupTest, AMissingDataFolderIsNamedWithItsRemedyAndFailsTheStart)
{
    // A path inside the fixture's folder that is never created, so the environment points at a
    // folder that does not exist.
    const QString missing = QDir(data.path()).filePath(QStringLiteral("not made yet"));
    qputenv("VINTREL_DATA", missing.toUtf8());
    ui.expectMessage(QStringLiteral("The hospital data folder %1 does not exist, so the program does not start.\n"
                                    "scripts/run creates the demo department there on its first run; "
                                    "build/hospitaldb/tool/vintrel-db init '%1' creates an empty one. "
                                    "VINTREL_DATA names another folder.")
                         .arg(missing))
        .withIcon(ui::Icon::Critical)
        .withTitle("Sign In");

    EXPECT_EQ(Main(), ExitFailure);
    // The missing folder is found before any modal, so ui.modalsShown() stays empty.
    EXPECT_TRUE(ui.modalsShown().isEmpty()) << "no sign-in dialog";
    EXPECT_FALSE(mainWindowOpen());
    EXPECT_FALSE(QFileInfo::exists(missing)) << "nothing is created in its place";
    ui.verify();
}

// A data folder that is there but cannot be opened: it is opened once the sign-in window is on screen,
// so its message comes over that window, which then closes, and the start fails; whether the user pressed
// OK first or not.
TEST(StartupDamagedFolder, IsSaidOverTheSignInWindowAndFailsTheStart)
{
    // Two scripts for the sign-in: signing in as the clerk, or doing nothing and waiting up to 5
    // seconds for the dialog to leave its modal session on its own.
    const std::pair<const char *, std::function<void(frmSignIn &)>> ways[] {
        {"OK pressed first", signInAs(Clerk)},
        {"waiting on screen",
         [](frmSignIn &dialog) {
             EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.isModalSession(); }, 5000));
         }},
    };
    for (const auto &[name, script] : ways) {
        SCOPED_TRACE(name);
        ProgramFixture test;
        // Skipped when the fixture's data is not a folder on disk, since the damaged folder is
        // made inside it.
        if (!QFileInfo(test.data.path()).isDir()) {
            GTEST_SKIP() << "a data folder's files, not a database server's";
        }
        const QString damaged = QDir(test.data.path()).filePath(QStringLiteral("empty"));
        // A folder that exists and belongs to the owner but holds no database, so opening it
        // fails.
        ASSERT_TRUE(QDir().mkdir(damaged, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        qputenv("VINTREL_DATA", damaged.toUtf8());
        test.ui.onModal<frmSignIn>(script);
        // Only the start of the message, up to the first line break, is checked.
        test.ui.expectMessageStartingWith(QStringLiteral("Cannot open the hospital database in %1.\n").arg(damaged))
            .withIcon(ui::Icon::Critical)
            .withTitle("Sign In");

        EXPECT_EQ(Main(), ExitFailure);
        EXPECT_EQ(test.ui.modalsShown(), QStringList {"Corvane_Session::frmSignIn"}) << "the window came first";
        EXPECT_FALSE(mainWindowOpen());
        // The session exists but never connected to the damaged folder.
        EXPECT_FALSE(gSession->Connected());
        test.ui.verify();
    }
}

TEST_F(StartupTest, LogOffSignsInTheNextEmployeeAndQuitEndsTheProgram)
{
    // The two sign-in scripts are used in order: the technologist (1201) for the first dialog, the
    // clerk (1203) for the one after log-off.
    ui.onModal<frmSignIn>(signInAs(Technologist));
    ui.onModal<frmSignIn>(signInAs(Clerk));
    std::shared_ptr<db::Connection> firstConnection;
    std::shared_ptr<db::Connection> firstLookupConnection;
    bool loggedOff = false;
    bool quit = false;

    // Runs once the first main window is up: log off. The next runs once the second one is up: quit.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(gEmployeeCode, "1201");
        // The first connection is kept alive by this shared_ptr so its state can still be read
        // after log-off.
        firstConnection = gSession->sqlconnection();
        firstLookupConnection = gPersonLookup->connection();
        ui::DefaultInstance<frmMainMenu>().mnuLogOff->trigger();
        loggedOff = true;
        QTimer::singleShot(0, [&] {
            EXPECT_EQ(gEmployeeCode, "1203");
            EXPECT_EQ(gDeptCode, "NU");
            EXPECT_EQ(gRevenueID, "NU");
            // After log-off the first employee's connection reports state 0, meaning closed.
            EXPECT_EQ(firstConnection->State(), 0) << "log-off closed the first employee's connection";
            EXPECT_NE(gConnection, firstConnection);
            EXPECT_EQ(gCatalogLookup->Connection(), gConnection);
            EXPECT_EQ(gImagingLookup->InitConnection(), gConnection);
            EXPECT_EQ(gMedItem->connection(), gConnection);
            // The person lookup gets a new connection object, not the first one reopened.
            EXPECT_NE(gPersonLookup->connection(), firstLookupConnection);
            EXPECT_EQ(gPersonLookup->connection()->State(), 1);
            EXPECT_TRUE(mainWindowOpen());
            // Choosing the exit menu ends the loop, and with it RunProgram.
            ui::DefaultInstance<frmMainMenu>().mnuExitTalaga->trigger();
            quit = true;
        });
    });

    // Unlike Main, RunProgram keeps running until the program quits, which is why the checks above
    // are queued on timers.
    EXPECT_EQ(RunProgram(), ExitNormal);
    EXPECT_TRUE(loggedOff);
    EXPECT_TRUE(quit);
    EXPECT_FALSE(mainWindowOpen());
    // Exactly two sign-in dialogs were shown, one at start-up and one after log-off.
    EXPECT_EQ(ui.modalsShown(), QStringList({"Corvane_Session::frmSignIn", "Corvane_Session::frmSignIn"}));
}

// The second sign-in after log-off is cancelled, so the program ends normally without a main
// window and with the session disconnected.
TEST_F(StartupTest, AbandoningTheSignInAfterALogOffEndsTheProgram)
{
    ui.onModal<frmSignIn>(signInAs(Technologist));
    ui.onModal<frmSignIn>([](frmSignIn &dialog) { dialog.cmdCancel->click(); });
    QTimer::singleShot(0, [] { ui::DefaultInstance<frmMainMenu>().mnuLogOff->trigger(); });

    EXPECT_EQ(RunProgram(), ExitNormal);
    EXPECT_FALSE(mainWindowOpen());
    EXPECT_FALSE(gSession->Connected());
}

} // namespace
