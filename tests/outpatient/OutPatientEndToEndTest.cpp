// A clerk's out-patient charges through the windows, on the demo department: sign in, Charge Entry
// from the side-bar, a demo visit (an HMO account) picked from the registered visits, an exam, a reader's fee and a
// medicine keyed in, Save and Print; the bill, the request table, the log book, the stock card and the
// slip in the viewer. Then a cash entry from a receipt, opened as the list of cash patients opens it.
#include "app/frmMainMenu.h"
#include "core/Globals.h"
#include "core/frmReportViewer.h"
#include "lookup/frmRegisteredOPD.h"
#include "outpatient/OutRequestEntry.h"
#include "outpatient/frmOutRequest.h"
#include "platform/report/RenderedReport.h"
#include "platform/report/Report.h"
#include "support/DemoProgram.h"

#include <QApplication>

namespace {

using keys::press;
using keys::type;

class OutPatientEndToEnd : public DemoProgramTest
{
protected:
    OutPatientEndToEnd()
        : DemoProgramTest(QStringLiteral("1203"))
    { }
};

} // namespace

TEST_F(OutPatientEndToEnd, chargesAVisitPrintsTheSlipThenRecordsACashReceipt)
{
    signIn();
    frmMainMenu &menu = ui::DefaultInstance<frmMainMenu>();
    const QString slip = nextChargeSlip();

    // Charge Entry shows the cash/charge panel; its charge button leads to the registered visits.
    menu.cmdMainMenu_Click(0);
    (*menu.fltSubMenu)(1)->click();
    ASSERT_TRUE(menu.Frame2->isVisible());
    ui.onModal<frmRegisteredOPD>([](frmRegisteredOPD &picker) {
        picker.txtSearch->setFocus();
        type(QStringLiteral("yumul"));
        press(Qt::Key_Return);
        press(Qt::Key_Down);
        ASSERT_EQ(picker.grdTable->TextMatrix(picker.grdTable->Row(), 1), QStringLiteral("500102B"));
        press(Qt::Key_Return);
    });
    QString shownSlip;
    ui.onModal<frmOutRequest>([&](frmOutRequest &form) {
        ASSERT_EQ(form.txtIdNum->text(), QStringLiteral("500102B"));
        EXPECT_EQ(form.txtLname->text(), QStringLiteral("YUMUL"));
        EXPECT_EQ(form.txtRoom->text(), QStringLiteral("OPD"));
        // No editor until the clerk enters the first line.
        EXPECT_TRUE(form.txtEntry->isHidden());
        form.grdPackage->setFocus();
        form.chargeGrid().grdPackage_Click();
        // A bone scan at RateA.
        pickFromCatalogList(QStringLiteral("BONE"));
        keys::chargeExam();
        // A reader's fee: the doctor from the list, the amount typed.
        pickFromCatalogList(QStringLiteral("VILLANUEVA"));
        keys::chargeFee(QStringLiteral("fn"), QStringLiteral("1000"));
        // A medicine by its item number, two of them.
        keys::chargeItem(QStringLiteral("mn"), QStringLiteral("20101"), QStringLiteral("2"));
        EXPECT_EQ(form.txtGross->text(), QStringLiteral("9591.50"));

        ui.expectMessage(QStringLiteral("Data Successfully Saved!\r\nChargeSlip No.: '%1'").arg(slip));
        ui.onModal<frmReportViewer>([&shownSlip](frmReportViewer &viewer) {
            EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Charge Slip Printing"));
            shownSlip = gReport->render().plainText();
            viewer.unload();
        });
        form.cmdSavePrint->click();
        EXPECT_FALSE(form.isLoaded());
    });
    menu.btnChargeEntry->click();
    ui.verify();
    EXPECT_FALSE(menu.Frame2->isVisible());

    for (const QString &expected : {slip, QStringLiteral("YUMUL, TERESITA DIZON"), QStringLiteral("500102B"),
                                    QStringLiteral("BONE SCAN (WHOLE BODY)"), QStringLiteral("8,500.00"),
                                    QStringLiteral("FUROSEMIDE 20MG/2ML AMPULE"), QStringLiteral("9,591.50")}) {
        EXPECT_TRUE(shownSlip.contains(expected)) << expected.toStdString() << "\n" << shownSlip.toStdString();
    }
    // The bill ("O") holds the exam and the fee; the request table the exam; the log book every line;
    // the stock card the medicine, from the pharmacy.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT group_concat(PatientType || ' ' || RevenueID || ' ' || ItemID || ' ' "
                                        "|| money_text(Amount), ', ') FROM (SELECT * FROM "
                                        "BILLING..tbPatientCharges WHERE RefNum = ? ORDER BY ChargeID) AS lines"),
                         {slip}),
              QStringLiteral("O NU 101 8500.00, O FN 1001 1000.00"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT group_concat(IdNum || ' ' || ItemID || ' ' || RequestDocCode, ', ') "
                                        "FROM tbNucMaster WHERE RefNum = ?"),
                         {slip}),
              QStringLiteral("500102B 101 1005"))
        << "the visit's doctor";
    EXPECT_EQ(scalarText(QStringLiteral("SELECT group_concat(ItemID, ', ') FROM (SELECT * FROM STATION..tbNurseLogBook "
                                        "WHERE ReferenceNum = ? ORDER BY LogID) AS lines"),
                         {slip}),
              QStringLiteral("101, 1001, 20101"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT ItemID || ' ' || Quantity || ' ' || StockSource || ' ' || LocationID "
                                        "FROM INVENTORY..tbInvStockCard WHERE RefNum = ?"),
                         {slip}),
              QStringLiteral("20101 2 PH 179"));

    // The walk-in who paid under OR0012345 (thyroid scan and TSH): the cash entry as the list of cash
    // patients opens it; the clerk keys the paid exams and saves.
    const int billsBefore = data.count(QStringLiteral("BILLING..tbPatientCharges"));
    ui.onModal<frmOutRequest>([this](frmOutRequest &form) {
        EXPECT_EQ(form.txtOrNo->text(), QStringLiteral("OR0012345"));
        EXPECT_EQ(QApplication::focusWidget(), form.cmdSavePrint.get());
        for (int i = 0; i < 3; ++i) {
            press(Qt::Key_Backtab);
        }
        ASSERT_EQ(QApplication::focusWidget(), form.grdPackage.get());
        press(Qt::Key_Return);
        pickFromCatalogList(QStringLiteral("THYROID SCAN (TC"));
        keys::chargeExam();
        pickFromCatalogList(QStringLiteral("TSH"));
        keys::chargeExam();
        ui.expectMessage(QStringLiteral("Data Successfully Saved!"));
        form.cmdSave->click();
        EXPECT_FALSE(form.isLoaded());
    });
    CashPatient walkIn;
    walkIn.hospitalNumber = QStringLiteral("W1001");
    walkIn.lastName = QStringLiteral("RAMIREZ");
    walkIn.firstName = QStringLiteral("ELENA");
    walkIn.middleName = QStringLiteral("SISON");
    walkIn.doctorCode = QStringLiteral("1005");
    walkIn.doctorName = QStringLiteral("DR. LOURDES TAN");
    ASSERT_TRUE(OutRequestEntry::openCash(QStringLiteral("OR0012345"), walkIn));
    ui.verify();

    EXPECT_EQ(scalarText(QStringLiteral("SELECT group_concat(IdNum || ' ' || ItemID || ' ' || RequestDocCode || ' ' || "
                                        "NurseRequestNum, ', ') FROM (SELECT * FROM tbNucMaster WHERE RefNum = "
                                        "'OR0012345' ORDER BY RequestNum) AS lines")),
              QStringLiteral("W1001 102 1005 , W1001 123 1005 "));
    EXPECT_EQ(data.count(QStringLiteral("BILLING..tbPatientCharges")), billsBefore) << "nothing billed";
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE HospNum = 'W1001'")),
              Value(qint64(0)));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT group_concat(IdNum || ' ' || ItemID, ', ') FROM (SELECT * FROM "
                                        "STATION..tbNurseLogBook WHERE HospNum = 'W1001' ORDER BY LogID) AS lines")),
              QStringLiteral("W1001 102, W1001 123"));
}
