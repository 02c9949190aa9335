// Request administration through the main window, on the demo department: the discharge announced by
// the character is cleared by a clerk; the ledger of a discharged admission shows its two charges and
// their total; the prepaid request's form is printed from the alert button; a slip is looked up.
#include "administration/frmClearPatient.h"
#include "administration/frmDischargeNotice.h"
#include "administration/frmPatientLedger.h"
#include "administration/frmPrepaidRequest.h"
#include "administration/frmRequestForm.h"
#include "administration/frmVerification.h"
#include "app/frmMainMenu.h"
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

} // namespace
