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
#include "platform/db/Connection.h"
#include "platform/report/RenderedReport.h"
#include "platform/report/Report.h"
#include "support/DemoProgram.h"

#include <QDir>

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
    signIn();
    frmMainMenu &menu = ui::DefaultInstance<frmMainMenu>();

    // The character's click: the notice of admission 100106 (no work pending) is cleared.
    ui.onModal<frmDischargeNotice>([](frmDischargeNotice &list) {
        ASSERT_EQ(list.lvwRequest->itemCount(), 1);
        EXPECT_EQ(list.lvwRequest->subItem(list.lvwRequest->item(1), 2), "100106");
        EXPECT_EQ(list.lvwRequest->smallIconKey(list.lvwRequest->item(1)), "open");
        list.lvwRequest->setSelectedItem(list.lvwRequest->item(1));
        list.cmdSelect->click();
    });
    ui.onModal<frmClearPatient>([this](frmClearPatient &clear) {
        EXPECT_EQ(clear.txtAdmNo->text(), "100106");
        EXPECT_TRUE(clear.lblNoCharges->isVisibleTo(&clear));
        clear.txtClearRemarks->setFocus();
        type(QStringLiteral("no pending procedures"));
        ui.expectMessage(QStringLiteral("Patient has been cleared for discharge."));
        clear.cmdSave->click();
    });
    ui.onModal<frmDischargeNotice>([](frmDischargeNotice &list) {
        EXPECT_EQ(list.lvwRequest->smallIconKey(list.lvwRequest->item(1)), "clear");
        list.cmdClose->click();
    });
    menu.Agent1_Click(QStringLiteral("merlin"));
    ui.verify();
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT ClearRemarks FROM tbNucDischargeClearance WHERE IdNum = '100106'"))
                  .toString(),
              "no pending procedures");

    // The ledger of admission 100103 from the side-bar: a thyroid uptake and its capsule.
    QString ledgerText;
    ui.onModal<frmPatientLedger>([&ledgerText](frmPatientLedger &ledger) {
        ledger.cmbPatientClass->setListIndex(0);
        ledger.txtIdNum->setFocus();
        type(QStringLiteral("100103"));
        press(Qt::Key_Return);
        ASSERT_TRUE(ledger.Viewer->reportSource());
        const report::RenderedReport &rendered = ledger.Viewer->reportSource()->render();
        ledgerText = rendered.plainText();
        const QString keep = qEnvironmentVariable("VINTREL_KEEP_LEDGER");
        if (!keep.isEmpty()) {
            rendered.exportPdf(keep);
        }
        ledger.close();
    });
    menu.cmdMainMenu_Click(2);
    (*menu.fltSubMenu)(3)->click();
    ui.verify();
    for (const char *shown :
         {"PATIENT'S LEDGER", "100103 (IN-PATIENT)", "C1002J", "2,500.00", "70.00", "Totals (2 line(s))", "2,570.00"}) {
        EXPECT_TRUE(ledgerText.contains(QLatin1String(shown))) << shown << "\n" << ledgerText.toStdString();
    }

    // The prepaid alert: the one pending request printed; the list then empties and closes.
    ui.onModal<frmPrepaidRequest>([this](frmPrepaidRequest &list) {
        ASSERT_EQ(list.grdPendingList->Rows(), 2);
        EXPECT_EQ(list.grdPendingList->TextMatrix(1, 7), "CS-0007781");
        list.grdPendingList->setRowSel(1);
        ui.expectMessageStartingWith(QStringLiteral("No printer is set up: the request form was saved as %1")
                                         .arg(QDir(printFolder.path()).filePath(QStringLiteral("Request Form "))));
        ui.onModal<frmRequestForm>([](frmRequestForm &form) {
            form.cmdPrint->click();
            form.cmdClose->click();
        });
        ui.expectMessage(QStringLiteral("All requests have been processed."));
        list.cmdPending->click();
        QCoreApplication::processEvents();
    });
    menu.cmdPrepaid_Click();
    ui.verify();
    EXPECT_EQ(QDir(printFolder.path()).entryList(QDir::Files).size(), 1);

    // The inquiry from its menu item.
    ui.onModal<frmVerification>([](frmVerification &inquiry) {
        inquiry.Option1.setValue(frmVerification::ChargeSlipNumber, true);
        inquiry.txtSearch->setFocus();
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
    db::Connection &connection = data.connection();
    EXPECT_TRUE(RequestCancellation::laboratoryConsents(connection, QStringLiteral("100105")));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT DcrDate IS NULL AND BillingDate IS NULL FROM PATIENT_DATA..tbPatient "
                                        "WHERE IdNum = '100105'")),
              "1")
        << "an open admission";
    db::Recordset charged = CancelRequestSearch(connection).find(2, QStringLiteral("100105"));
    EXPECT_FALSE(charged.Eof()) << "with a line that may still be cancelled";

    ReceiptInquiry inquiry(connection);
    EXPECT_EQ(inquiry.find(ReceiptInquiry::Kind::ChargeSlip, QStringLiteral("C1002J")).RecordCount(), 2)
        << "the slip of the billed admission 100103";
    EXPECT_EQ(scalarText(QStringLiteral("SELECT BillingDate IS NOT NULL FROM PATIENT_DATA..tbPatient "
                                        "WHERE IdNum = '100103'")),
              "1");
    EXPECT_EQ(inquiry.find(ReceiptInquiry::Kind::Receipt, QStringLiteral("OR0012345")).RecordCount(), 2);

    EXPECT_EQ(connection.call(QStringLiteral("spNuclear_GetPatientDeposit"), {}).RecordCount(), 1);
    db::Recordset prepaid = PrepaidRequests(connection).pending(QStringLiteral("NU"));
    ASSERT_EQ(prepaid.RecordCount(), 1);
    EXPECT_EQ(prepaid.field(QStringLiteral("CS No.")).toString(), "CS-0007781");
}

} // namespace
