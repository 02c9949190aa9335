// Request administration through the main window, on the demo department: the discharge announced by
// the character is cleared by a clerk; the ledger of a discharged admission shows its two charges and
// their total; the prepaid request's form is printed from the alert button; a slip is looked up.
#include "administration/CancelRequestSearch.h"
#include "administration/PrepaidRequests.h"
#include "administration/ReceiptInquiry.h"
#include "administration/RequestCancellation.h"
#include "administration/frmClearPatient.h"
#include "administration/frmDischargeNotice.h"
#include "administration/frmPatientLedger.h"
#include "administration/frmPrepaidRequest.h"
#include "administration/frmRequestForm.h"
#include "administration/frmVerification.h"
#include "app/frmMainMenu.h"
#include "hospitaldb/ServerClock.h"
#include "platform/db/Connection.h"
#include "platform/report/RenderedReport.h"
#include "platform/report/Report.h"
#include "support/DemoProgram.h"

#include <QDir>
#include <algorithm>

namespace {

using keys::press;
using keys::type;

class AdministrationEndToEnd : public DemoProgramTest
{
protected:
    AdministrationEndToEnd()
        : DemoProgramTest(QStringLiteral("1202"))
    { }
};

TEST_F(AdministrationEndToEnd, dischargeLedgerPrepaidAndInquiry)
{
    // Sign-in comes first: the main menu's default instance is taken only after it.
    signIn();
    frmMainMenu &menu = ui::DefaultInstance<frmMainMenu>();

    // The character's click: the notice of admission 100106 (no work pending) is cleared.
    ui.onModal<frmDischargeNotice>([](frmDischargeNotice &list) {
        // List items count from 1; the admission number is in sub-item 2, and the icon key "open"
        // marks the notice before it is cleared.
        ASSERT_EQ(list.lvwRequest->itemCount(), 1);
        EXPECT_EQ(list.lvwRequest->subItem(list.lvwRequest->item(1), 2), "100106");
        EXPECT_EQ(list.lvwRequest->smallIconKey(list.lvwRequest->item(1)), "open");
        list.lvwRequest->setSelectedItem(list.lvwRequest->item(1));
        list.cmdSelect->click();
    });
    // The clearance shows admission 100106 with the no-charges label, since that admission has
    // nothing pending.
    ui.onModal<frmClearPatient>([this](frmClearPatient &clear) {
        EXPECT_EQ(clear.txtAdmNo->text(), "100106");
        EXPECT_TRUE(clear.lblNoCharges->isVisibleTo(&clear));
        clear.txtClearRemarks->setFocus();
        type(QStringLiteral("no pending procedures"));
        // The expected message is set up before the click that raises it.
        ui.expectMessage(QStringLiteral("Patient has been cleared for discharge."));
        clear.cmdSave->click();
    });
    ui.onModal<frmDischargeNotice>([](frmDischargeNotice &list) {
        EXPECT_EQ(list.lvwRequest->smallIconKey(list.lvwRequest->item(1)), "clear");
        // Closing the list ends the chain started by the click.
        list.cmdClose->click();
    });
    // The click on the character starts the whole chain; verify then checks that every queued
    // window and message came up.
    menu.Agent1_Click(QStringLiteral("merlin"));
    ui.verify();
    // The remarks typed in the clearance window are read back from the clearance table.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT ClearRemarks FROM tbNucDischargeClearance WHERE IdNum = '100106'"))
                  .toString(),
              "no pending procedures");

    // The ledger of admission 100103 from the side-bar: a thyroid uptake and its capsule.
    QString ledgerText;
    // The report text is copied into ledgerText so the checks below run after the window has
    // closed.
    ui.onModal<frmPatientLedger>([&ledgerText](frmPatientLedger &ledger) {
        // Class index 0 is chosen before the admission number is typed.
        ledger.cmbPatientClass->setListIndex(0);
        ledger.txtIdNum->setFocus();
        type(QStringLiteral("100103"));
        press(Qt::Key_Return);
        ASSERT_TRUE(ledger.Viewer->reportSource());
        const report::RenderedReport &rendered = ledger.Viewer->reportSource()->render();
        ledgerText = rendered.plainText();
        const QString keep = qEnvironmentVariable("VINTREL_KEEP_LEDGER");
        // Setting VINTREL_KEEP_LEDGER to a path also writes the rendered ledger there as a PDF.
        if (!keep.isEmpty()) {
            rendered.exportPdf(keep);
        }
        ledger.close();
    });
    // The side-bar: main-menu button 2, then sub-menu button 3, opens the ledger.
    menu.cmdMainMenu_Click(2);
    (*menu.fltSubMenu)(3)->click();
    ui.verify();
    // The two charges 2,500.00 and 70.00 add up to the total 2,570.00 over 2 lines; a missing text
    // prints the whole ledger.
    for (const char *shown :
         {"PATIENT'S LEDGER", "100103 (IN-PATIENT)", "C1002J", "2,500.00", "70.00", "Totals (2 line(s))", "2,570.00"}) {
        EXPECT_TRUE(ledgerText.contains(QLatin1String(shown))) << shown << "\n" << ledgerText.toStdString();
    }

    // The prepaid alert: the one pending request printed; the list then empties and closes.
    ui.onModal<frmPrepaidRequest>([this](frmPrepaidRequest &list) {
        // Two rows: the header and the one pending request.
        ASSERT_EQ(list.grdPendingList->Rows(), 2);
        EXPECT_EQ(list.grdPendingList->TextMatrix(1, 7), "CS-0007781");
        list.grdPendingList->setRowSel(1);
        // Only the start of the message is fixed: the saved file's name goes on past "Request Form
        // ".
        ui.expectMessageStartingWith(QStringLiteral("No printer is set up: the request form was saved as %1")
                                         .arg(QDir(printFolder.path()).filePath(QStringLiteral("Request Form "))));
        ui.onModal<frmRequestForm>([](frmRequestForm &form) {
            form.cmdPrint->click();
            form.cmdClose->click();
        });
        // Expected after the form closes: the list, now empty, says so.
        ui.expectMessage(QStringLiteral("All requests have been processed."));
        list.cmdPending->click();
        // Events are processed so the list's deferred close can run.
        QCoreApplication::processEvents();
    });
    menu.cmdPrepaid_Click();
    ui.verify();
    // The one form printed is the one PDF in the print folder.
    EXPECT_EQ(QDir(printFolder.path()).entryList(QDir::Files).size(), 1);

    // The inquiry from its menu item.
    ui.onModal<frmVerification>([](frmVerification &inquiry) {
        // The charge-slip option is chosen before the number is typed.
        inquiry.Option1.setValue(frmVerification::ChargeSlipNumber, true);
        inquiry.txtSearch->setFocus();
        // Typed in lower case, the slip number still finds its two lines.
        type(QStringLiteral("c1002j"));
        press(Qt::Key_Return);
        EXPECT_EQ(inquiry.lvwIssued->itemCount(), 2);
        inquiry.cmdClose->click();
    });
    menu.mnuVerification->trigger();
    ui.verify();
}

// What the demo's paragraph in the README promises a newcomer: an open admission whose charge the
// laboratory lets the department cancel, a billed admission and a paid receipt the inquiry finds, and
// a deposit and a prepaid request waiting.
TEST_F(AdministrationEndToEnd, theDemoHasSomethingForEveryWindow)
{
    // No windows here: each promise is checked straight against the demo's data.
    db::Connection &connection = data.connection();
    EXPECT_TRUE(RequestCancellation::laboratoryConsents(connection, QStringLiteral("100105")));
    // The SQL yields a boolean, read back as the text "1" when true.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT DcrDate IS NULL AND BillingDate IS NULL FROM PATIENT_DATA..tbPatient "
                                        "WHERE IdNum = '100105'")),
              "1")
        << "an open admission";
    // The department may still cancel a line of the open admission 100105.
    db::Recordset charged = CancelRequestSearch(connection).find(2, QStringLiteral("100105"));
    EXPECT_FALSE(charged.Eof()) << "with a line that may still be cancelled";

    ReceiptInquiry inquiry(connection);
    // The slip C1002J has two lines, the same two charges the ledger shows.
    EXPECT_EQ(inquiry.find(ReceiptInquiry::Kind::ChargeSlip, QStringLiteral("C1002J")).RecordCount(), 2)
        << "the slip of the billed admission 100103";
    EXPECT_EQ(scalarText(QStringLiteral("SELECT BillingDate IS NOT NULL FROM PATIENT_DATA..tbPatient "
                                        "WHERE IdNum = '100103'")),
              "1");
    // The paid receipt also has two lines.
    EXPECT_EQ(inquiry.find(ReceiptInquiry::Kind::Receipt, QStringLiteral("OR0012345")).RecordCount(), 2);

    // One deposit waits.
    EXPECT_EQ(connection.call(QStringLiteral("spNuclear_GetPatientDeposit"), {}).RecordCount(), 1);
    db::Recordset prepaid = PrepaidRequests(connection).pending(QStringLiteral("NU"));
    // Exactly one prepaid request is pending for "NU", the one the alert prints in the first test.
    ASSERT_EQ(prepaid.RecordCount(), 1);
    EXPECT_EQ(prepaid.field(QStringLiteral("CS No.")).toString(), "CS-0007781");
}

// The README's walk through the demo, line by line, on a fresh demo folder after the first sign-in of
// the day (whose housekeeping runs first): each sentence's patient is where the sentence sends the
// newcomer.
TEST_F(AdministrationEndToEnd, theReadmeTourHoldsAfterTheFirstSignIn)
{
    // The demo is dated from the machine's today; the server's clock is there too, in the afternoon.
    hospitaldb::ServerClock::setFixed(QDateTime(QDate::currentDate(), QTime(16, 0)));
    signIn();
    db::Connection &connection = data.connection();
    // Every row of a call, its fields joined by "|".
    const auto rows = [&connection](const QString &procedure, const QList<Value> &values) {
        db::Recordset found = connection.call(procedure, values);
        QStringList texts;
        for (; !found.Eof(); found.MoveNext()) {
            QStringList fields;
            for (int field = 0; field < found.fieldCount(); ++field) {
                fields << found[field].toString();
            }
            texts << fields.join(QLatin1Char('|'));
        }
        // The recordset is closed once read.
        found.Close();
        return texts;
    };
    struct Line
    {
        const char *sentence;
        const char *procedure;
        QList<Value> values;
        QStringList rowHolds; // some row holds every text
    };
    // Each entry pairs a sentence of the tour with the procedure and arguments that should show it
    // and the texts one row must hold.
    const Line tour[] = {
        {"DIZON is an open admission", "sp_Nuclear_getpatientbylastname", {"I", "DIZON"}, {"100101", "0000101"}},
        {"DIZON's bone scan has its result", "sp_Nuclear_ResultMaster", {"DIZON"}, {"0000101"}},
        {"SORIANO is an open admission", "sp_Nuclear_getpatientbylastname", {"I", "SORIANO"}, {"100102"}},
        {"SORIANO's renal scan waits for its result", "sp_Nuclear_RequestMaster", {"SORIANO"}, {"0000102"}},
        {"PINEDA is an open admission", "sp_Nuclear_getpatientbylastname", {"I", "PINEDA"}, {"100105"}},
        {"LACSON is under cash basis", "sp_Nuclear_getpatientbylastname", {"I", "LACSON"}, {"100104", "Not Okey"}},
        {"MANALO takes late charges", "RADIOLOGY..spGlobal_BilledPatients", {"100103", "1"}, {"100103", "MANALO"}},
        {"TUAZON takes late charges", "RADIOLOGY..spGlobal_BilledPatients", {"100108", "1"}, {"100108", "TUAZON"}},
        {"RAMIREZ waits in Cash Entry", "sp_Nuclear_CashLink", {""}, {"OR0012345", "RAMIREZ"}},
        {"VALDEZ is assessed today, unpaid", "sp_Nuclear_AssessmentStatus", {""}, {"VALDEZ", "PENDING"}},
        {"RAMIREZ is assessed today, paid", "sp_Nuclear_AssessmentStatus", {""}, {"RAMIREZ", "PAID"}},
        {"CORPUZ's assessment was revoked", "sp_Nuclear_AssessmentStatus", {"CORPUZ"}, {"CORPUZ", "REVOKED"}},
        {"SORIANO's ward request", "sp_Nuclear_NurseCommunication", {}, {"100102", "SORIANO"}},
        {"PINEDA's ward request", "sp_Nuclear_NurseCommunication", {}, {"100105", "PINEDA"}},
        {"SORIANO's deposit", "spNuclear_GetPatientDeposit", {}, {"SORIANO"}},
        {"GUEVARRA's prepaid request", "NUCLEAR..sp_Nuclear_PrepaidSearchRequest", {"NU"}, {"500106B", "GUEVARRA"}},
        {"ESPIRITU's discharge notice", "Nuclear..spNuclear_LoadDischargeNotice", {}, {"100106", "ESPIRITU"}},
        {"O'BRIEN has thyroid test results", "sp_Nuclear_ResultMaster", {"500103B"}, {"0000111"}},
    };
    for (const Line &line : tour) {
        const QStringList found = rows(QString::fromLatin1(line.procedure), line.values);
        // A sentence holds when any one row contains every one of its texts, e.g. LACSON's row
        // must hold both "100104" and "Not Okey".
        const bool held = std::any_of(found.begin(), found.end(), [&line](const QString &row) {
            return std::all_of(line.rowHolds.begin(), line.rowHolds.end(),
                               [&row](const QString &text) { return row.contains(text); });
        });
        // A failure names the sentence and lists every row the call returned.
        EXPECT_TRUE(held) << line.sentence << "\n" << found.join(QLatin1Char('\n')).toStdString();
    }

    // The cancellation, the inquiries and the billed visit.
    EXPECT_TRUE(RequestCancellation::laboratoryConsents(connection, QStringLiteral("100105")));
    EXPECT_FALSE(CancelRequestSearch(connection).find(2, QStringLiteral("100105")).Eof());
    // Counts PINEDA's charge of item 108 dated today or later, with today passed as an ISO date.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM tbNucMaster WHERE IdNum = '100105' AND ItemID = '108' "
                                        "AND TransDate >= ?"),
                         {QDate::currentDate().toString(Qt::ISODate)}),
              "1")
        << "PINEDA's MUGA scan charged today";
    // Counts by request status "R", the row for CUNANAN's cancelled scan.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT COUNT(*) FROM tbNucMaster WHERE IdNum = '100107' "
                                        "AND RequestStatus = 'R'")),
              "1")
        << "CUNANAN's gallium scan cancelled";
    ReceiptInquiry inquiry(connection);
    EXPECT_EQ(inquiry.find(ReceiptInquiry::Kind::ChargeSlip, QStringLiteral("C1002J")).RecordCount(), 2);
    EXPECT_EQ(inquiry.find(ReceiptInquiry::Kind::Receipt, QStringLiteral("OR0012345")).RecordCount(), 2);
    // At least one line under this receipt, not an exact count.
    EXPECT_GE(inquiry.find(ReceiptInquiry::Kind::Receipt, QStringLiteral("OR0012346")).RecordCount(), 1);
    // Checked on the out-patient table, where SALONGA's visit is kept.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT BillingDate IS NOT NULL FROM PATIENT_DATA..tbOutPatient "
                                        "WHERE IdNum = '500105B'")),
              "1")
        << "SALONGA's billed visit";
}

} // namespace
