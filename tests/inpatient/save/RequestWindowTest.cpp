// The request window's Save and Save and Print: the success message with the slip's place and
// closing, a cash save's receipt, a request with nothing to save, a failed save that keeps the window
// open with its lines and prints nothing, and closing with and without unsaved lines; on a server that
// restarts, saves and polls that go on.
#include "SaveFixture.h"
#include "app/AlertPolls.h"
#include "app/PollFailures.h"
#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "hospitaldb/EngineError.h"
#include "inpatient/frmRequest.h"
#include "platform/db/LockWait.h"
#include "platform/db/StatementFault.h"
#include "platform/report/PrintSink.h"
#include "platform/ui/ModalRunner.h"
#include "support/Fakes.h"
#include "support/PrintServiceJobs.h"
#include "support/ServerRestarts.h"
#include "support/WaitingWindowAnswer.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

class RequestWindowTest : public SaveTest
{
protected:
    RequestWindowTest() { SetReportsFolder(QDir(qEnvironmentVariable("VINTREL_SOURCE_DIR")).filePath("Reports")); }
    ~RequestWindowTest() override { SetReportsFolder(QString()); }

    // Shows the request window in the regular mode with one package line of an exam, and runs the script.
    void openWithLine(bool coded, std::function<void(frmRequest &)> script, const QString &cashOrNum = QString())
    {
        frmRequest &form = ui::DefaultInstance<frmRequest>();
        form.PatIdNum = AdmissionNumber;
        form.CashBasis = !cashOrNum.isEmpty();
        form.CashOrNum = cashOrNum;
        form.PatientType = QStringLiteral("I");
        form.NurseCommnunication = false;
        ui.onModal<frmRequest>([this, coded, script](frmRequest &window) {
            window.txtHospNum->setText(HospitalNumber);
            window.txtIdNum->setText(AdmissionNumber);
            window.txtLname->setText(QStringLiteral("DELA PAZ"));
            ChargeLine line = chargeLine("NU", coded ? "0001" : "", "BONE SCAN", "1500", "1", "1500.00");
            line.origin = ChargeLine::Origin::Package;
            line.packageCode = QStringLiteral("PK01");
            window.addPackageLine(line);
            window.enablePackageSave();
            script(window);
            if (window.isLoaded()) {
                window.forceUnload();
            }
        });
        ui::showModal(form);
    }

    RecordingPrintSink printer;
};

TEST_F(RequestWindowTest, saveAndPrintOnAPrinterSaysOnlyTheSaveAndCloses)
{
    setCounters(1234, 77);
    bool closed = false;
    openWithLine(true, [&](frmRequest &form) {
        ui.expectMessage(QStringLiteral("Data Successfully Saved! ChargeSlip No.: 'C1234J'"))
            .withIcon(ui::Icon::None)
            .withTitle(QStringLiteral("Message"));
        form.cmdSavePrint->click();
        closed = !form.isLoaded();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(data.count(QStringLiteral("tbNucMaster")), 1);
    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_EQ(printer.jobs().first().name, QStringLiteral("Charge Slip C1234J"));
    EXPECT_TRUE(printer.jobs().first().text().contains(QStringLiteral("C1234J")));
}

// On the tests' print service (elsewhere skipped): the default printer takes the slip without a word; a
// printer that refuses it or is paused is named in the saved message, the slip kept as a PDF or waiting
// in the queue; the charge is saved once whatever the printer did.
TEST_F(RequestWindowTest, saveAndPrintOnARealPrinterSaysWhatThePrinterDid)
{
    if (printjobs::folder().isEmpty()) {
        GTEST_SKIP() << "no print service of the tests (VINTREL_TEST_PRINT_SERVICE)";
    }
    report::PrintSink *recording = report::PrintSink::install(&report::PrintSink::production());
    const auto restore = qScopeGuard([recording] { report::PrintSink::install(recording); });
    QTemporaryDir home;
    const printjobs::ScopedVariable printFolder("VINTREL_PRINT_DIR", home.filePath(QStringLiteral("print")));
    FixedWorkstationClock clock(QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9)));

    struct Case
    {
        const char *printer;
        int slip;
        QString place; // the message's second line
    };
    const QString kept = QDir(home.filePath(QStringLiteral("print")))
                             .filePath(QStringLiteral("Charge Slip C1235J 2026-12-05 140709.pdf"));
    const QList<Case> cases = {
        {"slips", 1234, QString()},
        {"refusing", 1235,
         QStringLiteral("The printer refusing did not take the charge slip: it was saved as %1.").arg(kept)},
        {"paused", 1236,
         QStringLiteral("The printer paused is paused: the charge slip waits in its queue and prints when the "
                        "printer is resumed.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printer);
        const printjobs::ScopedVariable printer("PRINTER", QString::fromUtf8(c.printer));
        const int queued = printjobs::jobs(QString::fromUtf8(c.printer)).size();
        const int charged = data.count(QStringLiteral("tbNucMaster"));
        setCounters(c.slip, 77 + c.slip - 1234);
        const QString slip = QStringLiteral("C%1J").arg(c.slip);
        const QString saved = QStringLiteral("Data Successfully Saved! ChargeSlip No.: '%1'").arg(slip);
        openWithLine(true, [&](frmRequest &form) {
            ui.expectMessage(c.place.isEmpty() ? saved : saved + QStringLiteral("\r\n") + c.place)
                .withIcon(ui::Icon::None)
                .withTitle(QStringLiteral("Message"));
            form.cmdSavePrint->click();
        });
        EXPECT_EQ(data.count(QStringLiteral("tbNucMaster")), charged + 1);
        const QList<printjobs::Job> jobs = printjobs::jobs(QString::fromUtf8(c.printer));
        if (c.slip == 1235) {
            EXPECT_EQ(jobs.size(), queued);
            EXPECT_TRUE(pdfFileText(kept).contains(slip));
            continue;
        }
        ASSERT_EQ(jobs.size(), queued + 1);
        EXPECT_EQ(jobs.back().name, QStringLiteral("Charge Slip %1").arg(slip));
        EXPECT_EQ(printjobs::pdfInfo(jobs.back().document).pageSize, QSizeF(396, 612));
        EXPECT_TRUE(pdfFileText(jobs.back().document).contains(slip));
    }
    EXPECT_TRUE(printer.jobs().isEmpty());
    ui.verify();
}

// However a save's statement fails in the engine, the clerk reads what happened and what to do, never
// the engine's own words (those go to the error output); nothing is saved and the lines stay.
TEST_F(RequestWindowTest, anEngineFailureIsToldInTheClerksWordsOnly)
{
    using Class = hospitaldb::ErrorClass;
    const struct
    {
        Class errorClass;
        int number;
        const char *engineText;
    } failures[] = {
        {Class::Busy, 5, "database is locked"},
        {Class::Constraint, 19, "UNIQUE constraint failed: tbNucMaster.RequestNum"},
        {Class::Constraint, 50000, "duplicate key value violates unique constraint \"tbnucmaster_pkey\""},
        {Class::Conversion, 50000, "invalid input syntax for type numeric: \"1,500\""},
        {Class::Statement, 1, "near \"SELEC\": syntax error"},
        {Class::MissingObject, 50000, "relation \"nuclear.tbnucmaster\" does not exist"},
        {Class::AccessDenied, 50000, "permission denied for table tbnucmaster"},
        {Class::ReadOnly, 8, "attempt to write a readonly database"},
        {Class::DiskFull, 13, "database or disk is full"},
        {Class::ConnectionLost, 50000, "server closed the connection unexpectedly"},
        {Class::General, 50000, "could not serialize access due to concurrent update"},
    };
    setCounters(1234, 77);
    openWithLine(true, [&](frmRequest &form) {
        const QString before = data.contents();
        for (const auto &f : failures) {
            const QString engineText = QString::fromUtf8(f.engineText);
            db::failNthStatement(6, hospitaldb::EngineError(f.number, engineText, f.errorClass));
            ui.expectMessageStartingWith(QString()).withIcon(ui::Icon::Critical);
            form.cmdSave->click();
            db::clearStatementFault();
            ASSERT_FALSE(ui.messages().isEmpty());
            const QString told = ui.messages().last().text;
            EXPECT_FALSE(told.contains(engineText)) << told.toStdString();
            EXPECT_FALSE(told.contains(QStringLiteral("Detail"))) << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("Nothing"))) << told.toStdString();
            ASSERT_TRUE(form.isLoaded()) << f.engineText;
            EXPECT_EQ(form.grdPackage->TextMatrix(1, 2), QStringLiteral("0001")) << f.engineText;
            EXPECT_EQ(data.contents(), before) << f.engineText;
        }
        ui.expectMessage(QStringLiteral("Data Successfully Saved! ChargeSlip No.: 'C1234J'"));
        form.cmdSave->click();
        EXPECT_FALSE(form.isLoaded());
    });
}

// Without a printer the slip is written as a PDF, and the message gives its path.
TEST_F(RequestWindowTest, saveAndPrintWithoutAPrinterNamesThePdf)
{
    setCounters(1234, 77);
    const QTemporaryDir folder;
    const std::unique_ptr<report::PrintSink> pdf = report::pdfPrintSink(folder.path());
    report::PrintSink *recording = report::PrintSink::install(pdf.get());
    QString said;
    openWithLine(true, [&](frmRequest &form) {
        ui.expectMessageStartingWith(QStringLiteral("Data Successfully Saved! ChargeSlip No.: 'C1234J'\r\n"
                                                    "No printer is set up: the charge slip was saved as "));
        form.cmdSavePrint->click();
        said = ui.messages().isEmpty() ? QString() : ui.messages().last().text;
    });
    report::PrintSink::install(recording);
    const QStringList written = QDir(folder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(said.endsWith(QDir(folder.path()).filePath(written.first()) + QLatin1Char('.'))) << said.toStdString();
}

// A cash-basis save draws no slip number: the message names the cashier's receipt instead.
TEST_F(RequestWindowTest, aCashSaveNamesItsReceipt)
{
    openWithLine(
        true,
        [&](frmRequest &form) {
            ui.expectMessage(QStringLiteral("Data Successfully Saved! OR No.: 'OR-5521'"));
            form.cmdSave->click();
            EXPECT_FALSE(form.isLoaded());
        },
        QStringLiteral("OR-5521"));
}

// Exit with a coded line not saved asks first, No being the default (Enter keeps the lines): No keeps the
// window and its line, Yes closes it. A window whose lines have no code closes unasked.
TEST_F(RequestWindowTest, closingWithUnsavedLinesAsksFirst)
{
    const QString question = QStringLiteral("The request's lines are not saved. Exit and discard them?");
    openWithLine(true, [&](frmRequest &form) {
        ui.expectMessage(question, ui::Answer::No)
            .withIcon(ui::Icon::Question)
            .withButtons(ui::Buttons::YesNo)
            .withDefault(ui::Answer::No);
        form.cmdClose->click();
        ASSERT_TRUE(form.isLoaded());
        EXPECT_EQ(form.grdPackage->TextMatrix(1, 2), QStringLiteral("0001"));
        ui.expectMessage(question, ui::Answer::Yes);
        form.close();
        EXPECT_FALSE(form.isLoaded());
    });
    EXPECT_EQ(data.count(QStringLiteral("tbNucMaster")), 0);

    openWithLine(false, [&](frmRequest &form) {
        form.cmdClose->click();
        EXPECT_FALSE(form.isLoaded()) << "no coded line: nothing to lose, no question";
    });
    ui.verify();
}

TEST_F(RequestWindowTest, nothingToSave)
{
    openWithLine(false, [&](frmRequest &form) {
        const QString before = data.contents();
        ui.expectMessage(QStringLiteral("There is nothing to save."))
            .withIcon(ui::Icon::Exclamation)
            .withTitle(QStringLiteral("Message"));
        form.cmdSavePrint->click();
        EXPECT_TRUE(form.isLoaded());
        EXPECT_EQ(data.contents(), before);
    });
    EXPECT_TRUE(printer.jobs().isEmpty());
}

// A failure reports its text after the rollback; the window stays with its line, nothing is printed,
// and the next Save uses the numbers the failed one would have used.
TEST_F(RequestWindowTest, failedSaveKeepsTheWindowOpen)
{
    setCounters(1234, 77);
    openWithLine(true, [&](frmRequest &form) {
        const QString before = data.contents();
        db::failNthStatement(6);
        ui.expectMessage(QStringLiteral("Injected failure of this statement (test switch)."))
            .withIcon(ui::Icon::Critical);
        form.cmdSavePrint->click();
        ASSERT_TRUE(form.isLoaded());
        EXPECT_FALSE(form.Saved());
        EXPECT_EQ(form.grdPackage->TextMatrix(1, 2), QStringLiteral("0001"));
        EXPECT_EQ(data.contents(), before);
        EXPECT_TRUE(printer.jobs().isEmpty());

        ui.expectMessage(QStringLiteral("Data Successfully Saved! ChargeSlip No.: 'C1234J'"));
        form.cmdSave->click();
        EXPECT_FALSE(form.isLoaded());
    });
    EXPECT_TRUE(printer.jobs().isEmpty());
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT RequestNum FROM tbNucMaster")), Value(qint64(77)));
}

// Another workstation's save holds the folder's write lock: this save waits (the wait observed, as the
// waiting window shows it), gives up saying why, keeps the window and its line, and saves once the
// other workstation is done.
TEST_F(RequestWindowTest, aSaveThatGivesUpWaitingForAnotherWorkstationKeepsItsLines)
{
    struct GivingUp : db::LockWaitObserver
    {
        bool waiting(int waitedMs) override
        {
            longest = std::max(longest, waitedMs);
            return waitedMs < 300;
        }
        void ended() override { ++ends; }
        int longest = 0;
        int ends = 0;
    } observer;
    db::LockWaitObserver *const before = db::LockWaitObserver::install(&observer);
    setCounters(1234, 77);
    db::Connection other(data.path());
    openWithLine(true, [&](frmRequest &form) {
        const QString contents = data.contents();
        other.beginTrans();
        ui.expectMessageStartingWith(QStringLiteral("Another workstation held the hospital database"))
            .withIcon(ui::Icon::Critical);
        form.cmdSavePrint->click();
        EXPECT_GE(observer.longest, 300);
        EXPECT_EQ(observer.ends, 1);
        ASSERT_TRUE(form.isLoaded());
        EXPECT_FALSE(form.Saved());
        EXPECT_EQ(form.grdPackage->TextMatrix(1, 2), QStringLiteral("0001"));
        EXPECT_EQ(data.contents(), contents);

        other.rollbackTrans();
        ui.expectMessage(QStringLiteral("Data Successfully Saved! ChargeSlip No.: 'C1234J'"));
        form.cmdSave->click();
        EXPECT_FALSE(form.isLoaded());
    });
    db::LockWaitObserver::install(before);
    EXPECT_EQ(data.count(QStringLiteral("tbNucMaster")), 1);
}

// The request is committed before the print: a slip that cannot be printed is reported, and the
// window still closes, so the request cannot be saved a second time.
TEST_F(RequestWindowTest, slipThatCannotBePrintedIsReportedAndTheWindowCloses)
{
    setCounters(1234, 77);
    const QTemporaryDir noTemplates;
    SetReportsFolder(noTemplates.path());
    bool closed = false;
    openWithLine(true, [&](frmRequest &form) {
        ui.expectMessageStartingWith(QStringLiteral("The request is saved under ChargeSlip No.: 'C1234J', but its "
                                                    "charge slip could not be printed.\r\n"))
            .withIcon(ui::Icon::Critical);
        form.cmdSavePrint->click();
        closed = !form.isLoaded();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(data.count(QStringLiteral("tbNucMaster")), 1);
    EXPECT_TRUE(printer.jobs().isEmpty());
}

// On both engines: another workstation holds the write lock; this save waits in the waiting window,
// whose Cancel (clicked, or Space on it, or Esc) is answered and the other workstation finishes at
// once. The save is given up all the same: nothing is written, the line stays, and the next Save
// writes the request once.
class SaveLockWait
    : public RequestWindowTest
    , public ::testing::WithParamInterface<WaitingWindowAnswer::Answer>
{
};

TEST_P(SaveLockWait, cancellingTheWaitWritesNothingAndTheNextSaveWritesOnce)
{
    setCounters(1234, 77);
    const QString before = data.contents();
    db::Connection other(data.path());
    WaitingWindowAnswer waitingWindow(GetParam(), [&] { other.rollbackTrans(); });
    openWithLine(true, [&](frmRequest &form) {
        other.beginTrans();
        // Holds the counter row: on a data folder the write lock, on a server the row's lock.
        other.execute(QStringLiteral("UPDATE tbNucSlip SET ChargeSlip = ChargeSlip"));
        // Answered as the user's own giving up, not as a wait that ran out.
        ui.expectMessage(QStringLiteral("You cancelled the wait for another workstation to finish saving. Nothing of "
                                        "this step was done and your entries are kept: try again (to save, press "
                                        "Save again)."))
            .withIcon(ui::Icon::Critical);
        form.cmdSave->click();
        EXPECT_EQ(waitingWindow.answered(), 1);
        EXPECT_FALSE(other.inTransaction());
        ASSERT_TRUE(form.isLoaded());
        EXPECT_FALSE(form.Saved());
        EXPECT_EQ(form.grdPackage->TextMatrix(1, 2), QStringLiteral("0001"));
        EXPECT_EQ(data.contents(), before);

        ui.expectMessage(QStringLiteral("Data Successfully Saved! ChargeSlip No.: 'C1234J'"));
        form.cmdSave->click();
        EXPECT_FALSE(form.isLoaded());
    });
    EXPECT_EQ(waitingWindow.answered(), 1);
    EXPECT_EQ(data.count(QStringLiteral("tbNucMaster")), 1);
    EXPECT_EQ(data.count(QStringLiteral("BILLING..tbPatientCharges")), 1);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")), Value(qint64(1235)));
}

std::string answerName(const ::testing::TestParamInfo<WaitingWindowAnswer::Answer> &info)
{
    switch (info.param) {
    case WaitingWindowAnswer::Answer::ClickCancel:
        return "ClickCancel";
    case WaitingWindowAnswer::Answer::PressEscape:
        return "PressEscape";
    case WaitingWindowAnswer::Answer::PressSpace:
        return "PressSpace";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveLockWait,
                         ::testing::Values(WaitingWindowAnswer::Answer::ClickCancel,
                                           WaitingWindowAnswer::Answer::PressSpace,
                                           WaitingWindowAnswer::Answer::PressEscape),
                         answerName);

// The program's server stopped under it, as a crash or a power cut stops it: the connection comes back
// by itself for the next save or poll.
class ServerRestart : public RequestWindowTest
{
protected:
    void SetUp() override
    {
        if (!serverrestarts::available()) {
            GTEST_SKIP() << "restarts only the server of a cluster of its own (VINTREL_TEST_RESTARTS)";
        }
    }

    void saves(const QString &slip)
    {
        openWithLine(true, [&](frmRequest &form) {
            ui.expectMessage(QStringLiteral("Data Successfully Saved! ChargeSlip No.: '%1'").arg(slip));
            form.cmdSave->click();
            EXPECT_FALSE(form.isLoaded());
        });
    }

    QList<qint64> requestNumbers()
    {
        QList<qint64> numbers;
        db::Connection reader(data.path());
        for (db::Recordset rows = reader.execute(QStringLiteral("SELECT RequestNum FROM tbNucMaster ORDER BY 1"));
             !rows.Eof(); rows.MoveNext()) {
            numbers << rows.field(0).toInteger();
        }
        return numbers;
    }
};

TEST_F(ServerRestart, theSaveAfterARestartSavesOnTheSameSignIn)
{
    setCounters(1234, 77);
    saves(QStringLiteral("C1234J"));
    serverrestarts::restart();
    saves(QStringLiteral("C1235J"));
    EXPECT_EQ(requestNumbers(), QList<qint64>({77, 78}));
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")), Value(qint64(1236)));
}

// The server restarts while the save waits for the counter another workstation holds: the save is
// rolled back, says the server could not be reached, keeps its line, and the next Save saves.
TEST_F(ServerRestart, aRestartInsideASaveWritesNothingAndTheNextSaveSaves)
{
    struct RestartingWhileWaiting : db::LockWaitObserver
    {
        bool waiting(int) override
        {
            if (!restarted) {
                restarted = true;
                serverrestarts::restart();
            }
            return true;
        }
        void ended() override { }
        bool restarted = false;
    } observer;
    db::LockWaitObserver *const before = db::LockWaitObserver::install(&observer);
    setCounters(1234, 77);
    const QString contents = data.contents();
    db::Connection other(data.path());
    openWithLine(true, [&](frmRequest &form) {
        other.beginTrans();
        other.execute(QStringLiteral("UPDATE tbNucSlip SET ChargeSlip = ChargeSlip"));
        ui.expectMessageStartingWith(QStringLiteral("The connection to the server")).withIcon(ui::Icon::Critical);
        form.cmdSave->click();
        EXPECT_TRUE(observer.restarted);
        ASSERT_FALSE(ui.messages().isEmpty());
        EXPECT_TRUE(ui.messages().constLast().text.contains(QLatin1String("could not be reached")));
        EXPECT_TRUE(ui.messages().constLast().text.contains(QLatin1String("press Save again")));
        ASSERT_TRUE(form.isLoaded());
        EXPECT_FALSE(form.Saved());
        EXPECT_EQ(form.grdPackage->TextMatrix(1, 2), QStringLiteral("0001"));
        EXPECT_EQ(data.contents(), contents);
        // The other workstation's transaction ended with its connection.
        other.rollbackTrans();

        ui.expectMessage(QStringLiteral("Data Successfully Saved! ChargeSlip No.: 'C1234J'"));
        form.cmdSave->click();
        EXPECT_FALSE(form.isLoaded());
    });
    db::LockWaitObserver::install(before);
    EXPECT_EQ(requestNumbers(), QList<qint64>({77}));
}

// The four polls failing while the server is away say so once, in words for a background check; once
// the server is back the polls go on without a word.
TEST_F(ServerRestart, aPollAcrossARestart)
{
    PollFailures failures;
    const auto poll = [&] {
        return failures.run(PollFailures::Poll::PendingRequests,
                            [&] { AlertPolls::pendingWardRequests(connection()); });
    };
    const auto everyPoll = [&] {
        bool answered = poll();
        answered &= failures.run(PollFailures::Poll::DischargeNotices,
                                 [&] { AlertPolls::dischargeNoticesWaiting(connection()); });
        answered &= failures.run(PollFailures::Poll::PrepaidRequests,
                                 [&] { AlertPolls::prepaidRequests(connection(), QStringLiteral("NU")); });
        answered &= failures.run(PollFailures::Poll::Deposits, [&] { AlertPolls::patientDeposits(connection()); });
        return answered;
    };
    EXPECT_TRUE(poll());
    serverrestarts::restart();
    EXPECT_TRUE(poll()) << "connected again without a word";

    serverrestarts::down();
    ui.expectMessage(PollFailures::message()).withIcon(ui::Icon::Critical);
    EXPECT_FALSE(everyPoll());
    EXPECT_FALSE(everyPoll()) << "said once";
    serverrestarts::up();
    EXPECT_TRUE(everyPoll());
    EXPECT_TRUE(everyPoll());
    EXPECT_EQ(ui.messages().size(), 1);
}

} // namespace
