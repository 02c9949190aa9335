// A clerk's late charges through the windows, on the demo department: sign in, F4, the department
// password, a billed demo patient found, a STAT exam, a reader's fee and a supply keyed in, the
// requesting doctor named, Save; the bill, the request table, the log book and the stock card hold
// them at their prices, and View List Of Charges then lists them.
#include "app/frmMainMenu.h"
#include "core/frmAccess.h"
#include "hospitaldb/PasswordHash.h"
#include "inpatient/frmReceivableEntry.h"
#include "inpatient/frmReceivableSearch.h"
#include "support/ChargeLineKeys.h"
#include "support/DemoProgram.h"

#include <QCoreApplication>
#include <QMainWindow>

namespace {

using keys::press;
using keys::type;

class LateChargeEndToEnd : public DemoProgramTest
{
protected:
    LateChargeEndToEnd()
        : DemoProgramTest(QStringLiteral("1203"))
    {
        data.connection().execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET OPDPassword = ?"),
                                  {hospitaldb::hashPassword(DepartmentPassword, hospitaldb::Strength::Minimum)});
    }

    const QString DepartmentPassword = QStringLiteral("nuclear dept 7");
};

} // namespace

TEST_F(LateChargeEndToEnd, chargesABilledAdmissionAndListsTheCharges)
{
    signIn();
    frmMainMenu &menu = ui::DefaultInstance<frmMainMenu>();
    const QString slip = nextChargeSlip();

    ui.onModal<frmAccess>([this](frmAccess &) {
        type(DepartmentPassword);
        press(Qt::Key_Return);
    });
    QStringList listed;
    ui.onModal<frmReceivableSearch>([&](frmReceivableSearch &list) {
        type(QStringLiteral("manalo"));
        press(Qt::Key_Return);
        ASSERT_EQ(list.grdTable->TextMatrix(1, 2), QStringLiteral("100103"));
        press(Qt::Key_Down);

        // The late charges: a STAT thyroid scan at the ward's rate, a reader's fee and two syringes.
        ui.onModal<frmReceivableEntry>([this, &slip](frmReceivableEntry &entry) {
            EXPECT_EQ(entry.txtLname->text(), QStringLiteral("MANALO"));
            EXPECT_EQ(entry.txtRoom->text(), QStringLiteral("W203"));
            EXPECT_TRUE(entry.txtEntry->isHidden()) << "no editor until the clerk enters a line";
            entry.grdPackage->setFocus();
            entry.chargeGrid().grdPackage_Click();
            pickFromCatalogList(QStringLiteral("THYROID SCAN (TC"));
            keys::chargeExam(QStringLiteral("s"));
            pickFromCatalogList(QStringLiteral("VILLANUEVA"));
            keys::chargeFee(QStringLiteral("fn"), QStringLiteral("1000"));
            keys::chargeItem(QStringLiteral("ur"), QStringLiteral("30101"), QStringLiteral("2"));
            EXPECT_EQ(entry.txtGross->text(), QStringLiteral("5399.00"));

            entry.txtDoctorID->setFocus();
            type(QStringLiteral("1005"));
            press(Qt::Key_Return);
            ui.expectMessage(QStringLiteral("Data Successfully Saved!\r\nChargeSlip No.: '%1'").arg(slip));
            entry.cmdSave->click();
            EXPECT_FALSE(entry.isLoaded());
        });
        press(Qt::Key_Return);

        // Opened again, the entry lists what the admission has been charged, the late charges last.
        ui.onModal<frmReceivableEntry>([&listed](frmReceivableEntry &entry) {
            entry.cmdListCharges->click();
            ui::FlexGrid *grid = entry.grdPrevious.get();
            for (int row = 1; row < grid->Rows(); ++row) {
                listed << QStringList({grid->TextMatrix(row, 1), grid->TextMatrix(row, 2), grid->TextMatrix(row, 3),
                                       grid->TextMatrix(row, 7)})
                              .join(QLatin1Char(' '));
            }
            entry.cmdClose->click();
        });
        list.cmdSelect->click();
        list.cmdClose->click();
    });
    // F4 reaches the menu bar's Receivable Entry once the main window is the active one.
    QCoreApplication::processEvents();
    menu.activateWindow();
    QTest::keyClick(static_cast<QWidget *>(menu.mainWindow()), Qt::Key_F4);
    ui.verify();

    // The bill ("I") holds the STAT exam (1.25 times the ward rate) and the fee; the request table
    // the exam with the doctor named; the log book every line; the stock card the syringes.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT group_concat(PatientType || ' ' || IdNum || ' ' || RevenueID || ' ' || "
                                        "ItemID || ' ' || money_text(Amount), ', ') FROM (SELECT * FROM "
                                        "BILLING..tbPatientCharges WHERE RefNum = ? ORDER BY ChargeID) AS lines"),
                         {slip}),
              QStringLiteral("I 100103 NU 102 4375.00, I 100103 FN 1001 1000.00"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT IdNum || ' ' || ItemID || ' ' || RequestDocCode || ' ' || "
                                        "money_text(Amount) FROM tbNucMaster WHERE RefNum = ?"),
                         {slip}),
              QStringLiteral("100103 102 1005 4375.00"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT group_concat(ItemID, ', ') FROM (SELECT * FROM STATION..tbNurseLogBook "
                                        "WHERE ReferenceNum = ? AND IdNum = '100103' ORDER BY LogID) AS lines"),
                         {slip}),
              QStringLiteral("102, 1001, 30101"));
    EXPECT_EQ(
        scalarText(QStringLiteral("SELECT ItemID || ' ' || Quantity || ' ' || money_text(Amount) || ' ' || "
                                  "StockSource || ' ' || LocationID FROM INVENTORY..tbInvStockCard WHERE RefNum = ?"),
                   {slip}),
        QStringLiteral("30101 2 24.00 CS 224"));

    ASSERT_GE(listed.size(), 3);
    EXPECT_EQ(
        listed.mid(listed.size() - 3),
        QStringList({"NU 102 " + slip + " 4,375.00", "FN 1001 " + slip + " 1,000.00", "CS 30101 " + slip + " 24.00"}));
}
