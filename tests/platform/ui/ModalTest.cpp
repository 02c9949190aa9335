// Modal shows: scripted chains, the production loop that ends on unload, and refusal inside a transaction.
#include "ProbeWindows.h"
#include "hospitaldb/DataFolder.h"
#include "platform/db/Connection.h"
#include "platform/db/OpenTransactions.h"
#include "platform/db/Transaction.h"
#include "platform/ui/PlatformChecks.h"
#include "support/ScriptedUi.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(ModalShow, ScriptedChainOfThreeWindowsReturnsInOrder)
{
    ScriptedUi ui;
    frmProbe &list = ui::DefaultInstance<frmProbe>();
    frmSecond &request = ui::DefaultInstance<frmSecond>();
    frmThird &picker = ui::DefaultInstance<frmThird>();
    QStringList steps;
    // The list handler resumes only after request's modal show returns. It then reads what request
    // copied from the picker.
    list.onClose = [&] {
        steps << "list opens request";
        ui::showModal(request);
        steps << "list resumes with " + request.Remembered;
        list.unload();
    };
    request.onClose = [&] {
        steps << "request opens picker";
        ui::showModal(picker);
        steps << QStringLiteral("request resumes, picker Valid=%1").arg(picker.Valid);
        request.Remembered = picker.Remembered;
        request.unload();
    };

    // Each onModal script runs when a window of that type is shown modally. Clicking Close runs
    // that window's onClose, which nests the next modal show.
    ui.onModal<frmProbe>([&](frmProbe &window) {
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.isModalSession());
        EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
        QTest::mouseClick(window.cmdClose.get(), Qt::LeftButton);
    });
    ui.onModal<frmSecond>([](frmSecond &window) { QTest::mouseClick(window.cmdClose.get(), Qt::LeftButton); });
    // The picker's script unloads the window itself. That ends the innermost show, so request's
    // handler resumes from its showModal call.
    ui.onModal<frmThird>([&](frmThird &window) {
        window.Valid = true;
        window.Remembered = "code 123";
        steps << "picker chosen";
        window.unload();
    });

    ui::showModal(list);
    steps << "caller resumes";

    // The innermost steps come first, which shows that each showModal returns only after every
    // show nested inside it has finished.
    EXPECT_EQ(steps,
              QStringList({"list opens request", "request opens picker", "picker chosen",
                           "request resumes, picker Valid=1", "list resumes with code 123", "caller resumes"}));
    EXPECT_EQ(ui.modalsShown(), QStringList({"frmProbe", "frmSecond", "frmThird"}));
    for (ui::Form *window :
         {static_cast<ui::Form *>(&list), static_cast<ui::Form *>(&request), static_cast<ui::Form *>(&picker)}) {
        EXPECT_FALSE(window->isLoaded());
        EXPECT_FALSE(window->isModalSession());
    }
    // Request is activated twice: once when it is first shown, and again when the picker closes.
    EXPECT_EQ(request.log.count("activate"), 2) << "activated when shown and again when the picker closed";
}

TEST(ModalShow, AShowWithoutScriptOrAWindowLeftOpenFailsTheTest)
{
    // Three failures are checked in turn. The first is a show with no script. The second is a
    // script that leaves the window open, after which the window must still be unloaded. The third
    // is a script never used, reported when ScriptedUi is destroyed.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui::showModal(ui::DefaultInstance<frmProbe>());
        },
        "Modal show of frmProbe without a script");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.onModal<frmProbe>([](frmProbe &) {});
            ui::showModal(ui::DefaultInstance<frmProbe>());
            EXPECT_FALSE(ui::DefaultInstance<frmProbe>().isLoaded()) << "closed after the failure";
        },
        "frmProbe is still open after its script");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.onModal<frmSecond>([](frmSecond &) {});
        },
        "Expected modal show of frmSecond never happened");
}

TEST(ModalShow, AWindowThatHidesItselfKeepsItsCallerWaitingUntilItUnloads)
{
    ScriptedUi ui;
    ui::ModalRunner *scripted = ui::ModalRunner::install(nullptr); // the production loop
    frmProbe &window = ui::DefaultInstance<frmProbe>();
    bool returned = false;
    QStringList steps;

    // As a window that hides itself while it shows a report and then shows itself again.
    QTimer::singleShot(0, &window, [&] {
        window.hide();
        steps << "hidden";
        QTimer::singleShot(0, &window, [&] {
            // "returned" becomes true only after showModal returns. While it is false here, the
            // caller is still blocked even though the window is hidden.
            steps << (returned ? "caller resumed too early" : "caller still waiting");
            EXPECT_TRUE(window.isModalSession());
            window.show();
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(window.windowModality(), Qt::ApplicationModal) << "still modal when it comes back";
            QTimer::singleShot(0, &window, [&] {
                steps << "closed";
                window.unload();
            });
        });
    });
    // If the loop never ends, this records a failure and force-unloads the window, so showModal
    // returns and the test does not hang.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [&] {
        ADD_FAILURE() << "the modal loop did not end";
        window.forceUnload();
    });
    safety.start(20000);

    ui::showModal(window);
    returned = true;
    ui::ModalRunner::install(scripted);

    EXPECT_EQ(steps, QStringList({"hidden", "caller still waiting", "closed"}));
    EXPECT_FALSE(window.isLoaded());
}

TEST(ModalShow, NothingModalRunsWhileATransactionIsOpen)
{
    ScriptedUi ui;
    QTemporaryDir folder;
    // A fresh data folder in a temporary directory gives the connection something to open. The
    // folder is removed when the QTemporaryDir goes out of scope.
    hospitaldb::createDataFolder(folder.path());
    db::Connection connection(folder.path());
    frmProbe &window = ui::DefaultInstance<frmProbe>();

    // With a transaction open, both the modal show and the message throw ModalRefused. The refused
    // show leaves the window unloaded.
    connection.beginTrans();
    EXPECT_THROW(ui::showModal(window), ui::ModalRefused);
    EXPECT_THROW(ui::message("Saved."), ui::ModalRefused);
    EXPECT_FALSE(window.isLoaded());
    connection.rollbackTrans();

    // Inside a handler: the refusal leaves the handler, its transaction scope rolls back on the way
    // out, and then the guard reports the refusal.
    window.show();
    window.onClose = [&connection] {
        db::Transaction transaction(connection);
        ui::message("Data Successfully Saved!");
        transaction.commit();
    };
    // Only the start of the report is fixed, and it quotes the message that was refused.
    ui.expectMessageStartingWith("The message \"Data Successfully Saved!\" cannot be shown while a transaction is open")
        .withIcon(ui::Icon::Critical);
    QTest::mouseClick(window.cmdClose.get(), Qt::LeftButton);
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_FALSE(db::anyTransactionOpen());

    // A transaction the handler began by hand is not the guard's to end: the failure is still
    // reported, and the transaction stays for its owner.
    window.onClose = [&connection] {
        connection.beginTrans();
        throw std::runtime_error("Statement failed.");
    };
    ui.expectMessage("Statement failed.");
    QTest::mouseClick(window.cmdClose.get(), Qt::LeftButton);
    EXPECT_TRUE(connection.inTransaction());
    connection.rollbackTrans();
}
