// A cashier's clerk assessing a pay-first out-patient through the windows, on the demo department:
// sign in, Assessment from the side-bar, the patient found by last name, a STAT exam and a reader's
// fee keyed in, Save/Print; then the slip in the viewer and the assessment's lines waiting for the
// cashier. The menu item reaches the same window. Then the assessment's life afterwards: pending in the
// assessment status, printed again, revoked, and refused a second revocation.
#include "administration/frmAssessmentStatus.h"
#include "administration/frmRePrint.h"
#include "app/frmMainMenu.h"
#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "core/frmReportViewer.h"
#include "lookup/frmPatientList.h"
#include "outpatient/frmAssessment.h"
#include "platform/report/Report.h"
#include "platform/suite/CatalogList.h"
#include "support/DemoProgram.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using keys::press;
using keys::type;

class CashierClerkEndToEnd : public DemoProgramTest
{
protected:
    CashierClerkEndToEnd()
        : DemoProgramTest(QStringLiteral("1203"))
    { }

    // Signs the clerk in and opens the main window.
    frmMainMenu &signIn()
    {
        DemoProgramTest::signIn();
        return ui::DefaultInstance<frmMainMenu>();
    }

    // The out-patient PINEDA found by last name, doctor 1005, a STAT thyroid scan and a reader's fee of
    // 1000.00 keyed into the assessment window.
    void keyPinedaWithThyroidAndFee(frmAssessment &window)
    {
        // The out-patient by last name, from the regular patients' picker.
        ui.onModal<frmPatientList>([](frmPatientList &list) {
            ASSERT_EQ(list.grdTable->TextMatrix(1, 1), QStringLiteral("0000105"));
            list.cmdSelect->click();
        });
        type(QStringLiteral("pineda"));
        press(Qt::Key_Return);
        ASSERT_TRUE(window.fraExams->isEnabled());
        // The requesting doctor by code, then into the lines.
        type(QStringLiteral("1005"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        // A STAT thyroid scan.
        pickFromCatalogList(QStringLiteral("THYROID SCAN (TC"));
        type(QStringLiteral("nu"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        type(QStringLiteral("s"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        // A reader's fee: the doctor picked from the list, then its amount typed.
        pickFromCatalogList(QStringLiteral("VILLANUEVA"));
        type(QStringLiteral("fn"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        type(QStringLiteral("1000"));
        press(Qt::Key_Return);
        EXPECT_EQ(window.txtGross->text(), QStringLiteral("5375.00"));
    }
};

TEST_F(CashierClerkEndToEnd, assessesAnOutPatientAndShowsTheSlip)
{
    frmMainMenu &menu = signIn();
    ASSERT_TRUE(menu.isVisible());
    const QString number = QStringLiteral("NU%1").arg(
        data.scalar(QStringLiteral("SELECT AssessmentNum FROM BILLING..tbAssessmentNum")).toInteger() + 1);

    QString slip;
    ui.onModal<frmAssessment>([&](frmAssessment &window) {
        keyPinedaWithThyroidAndFee(window);
        ui.expectMessageStartingWith(QStringLiteral("Data Successfully Saved.\r\nAssessment No.: '"));
        ui.onModal<frmReportViewer>([&slip](frmReportViewer &viewer) {
            EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Charge Slip Printing"));
            slip = gReport->render().plainText();
            viewer.unload();
        });
        window.btnClear->click();
    });
    menu.cmdMainMenu_Click(0);
    (*menu.fltSubMenu)(0)->click();
    ui.verify();
    EXPECT_FALSE(ui::DefaultInstance<frmAssessment>().isLoaded()) << "the window closes for the slip";

    // The slip: the assessment number, the patient and the visit number, the doctor, both lines and the total.
    for (const QString &expected :
         {number, QStringLiteral("PINEDA, MARK ANTHONY CRUZ"), QStringLiteral("T0000105C"),
          QStringLiteral("DR. ANTONIO DE LEON"), QStringLiteral("THYROID SCAN (TC-99M PERTECHNETATE)"),
          QStringLiteral("4,375.00"), QStringLiteral("(PF) DR. VILLANUEVA, ERNESTO"), QStringLiteral("1,000.00"),
          QStringLiteral("5,375.00"), QStringLiteral("NUCLEAR MEDICINE COST CENTER SLIP")}) {
        EXPECT_TRUE(slip.contains(expected)) << expected.toStdString() << "\n" << slip.toStdString();
    }

    // The lines wait for the cashier under the assessment number: pending, with their request numbers.
    EXPECT_EQ(
        data.scalar(QStringLiteral(
                        "SELECT group_concat(HospNum || ' ' || IdNum || ' ' || ItemID || ' ' || money_text(Amount) "
                        "|| ' ' || Quantity || ' ' || RevenueID || ' ' || DeptCode || ' ' || DoctorID || ' [' || "
                        "RecordStatus || ']', ', ') FROM (SELECT * FROM tbNucCashAssessment WHERE AssessmentNum = "
                        "? ORDER BY AssessID) AS lines"),
                    {number})
            .toString(),
        QStringLiteral("0000105 T0000105C 102 4375.00 1 NU  1005 [], 0000105 T0000105C 1001 1000.00 0 MD NU "
                       "1005 []"));
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(DISTINCT RequestNum) FROM tbNucCashAssessment WHERE "
                                         "AssessmentNum = ?"),
                          {number}),
              Value(qint64(2)));

    // The menu item opens the same window.
    ui.onModal<frmAssessment>([](frmAssessment &window) { window.btnClose->click(); });
    menu.mnuAssessment->trigger();
    ui.verify();
}

// The assessment afterwards, through the side-bar and the menu: pending in the status list, printed
// again as a whole, revoked (every line), then refused a second revocation and listed as revoked.
TEST_F(CashierClerkEndToEnd, anAssessmentIsListedPendingReprintedRevokedAndThenRefused)
{
    frmMainMenu &menu = signIn();
    ASSERT_TRUE(menu.isVisible());
    const QString number = QStringLiteral("NU%1").arg(
        data.scalar(QStringLiteral("SELECT AssessmentNum FROM BILLING..tbAssessmentNum")).toInteger() + 1);
    ui.onModal<frmAssessment>([&](frmAssessment &window) {
        keyPinedaWithThyroidAndFee(window);
        ui.expectMessageStartingWith(QStringLiteral("Data Successfully Saved.\r\nAssessment No.: '"));
        window.btnSave->click();
        window.btnClose->click();
    });
    menu.cmdMainMenu_Click(0);
    (*menu.fltSubMenu)(0)->click();
    ui.verify();

    // The standing of the assessment's lines in the list, "status/record status".
    const auto standing = [&number](frmAssessmentStatus &window) {
        QStringList lines;
        ui::ListView *list = window.lvwListAssessment.get();
        for (int n = 1; n <= list->itemCount(); ++n) {
            QTreeWidgetItem *item = list->item(n);
            if (list->subItem(item, frmAssessmentStatus::ColRefNum) == number) {
                lines << list->subItem(item, frmAssessmentStatus::ColStatus) + QLatin1Char('/')
                        + list->subItem(item, frmAssessmentStatus::ColRecordStatus);
                list->setSelectedItem(item);
            }
        }
        return lines.join(QLatin1Char(' '));
    };
    QString slip;
    ui.onModal<frmAssessmentStatus>([&](frmAssessmentStatus &window) {
        EXPECT_EQ(standing(window), QStringLiteral("PENDING/ PENDING/")) << "today's assessments at opening";
        ui.onModal<frmReportViewer>([&slip](frmReportViewer &viewer) {
            slip = gReport->render().plainText();
            viewer.unload();
        });
        window.btnPrint->click();
        ui.expectMessage(QStringLiteral("Data is Successfully Revoked."));
        window.btnCancel->click();
        EXPECT_EQ(standing(window), QStringLiteral("PENDING/ REVOKED/R")) << "the selected line only, until a search";
        ui.expectMessage(QStringLiteral("Entry is already Revoked."));
        window.btnCancel->click();
        window.btnClose->click();
    });
    menu.cmdMainMenu_Click(2);
    (*menu.fltSubMenu)(2)->click();
    ui.verify();
    for (const QString &expected : {number, QStringLiteral("PINEDA, MARK ANTHONY CRUZ"), QStringLiteral("T0000105C"),
                                    QStringLiteral("DR. ANTONIO DE LEON"), QStringLiteral("4,375.00"),
                                    QStringLiteral("** (PF) DR. VILLANUEVA, ERNESTO **"), QStringLiteral("5,375.00")}) {
        EXPECT_TRUE(slip.contains(expected)) << expected.toStdString() << "\n" << slip.toStdString();
    }

    // The menu items reach both windows; the list shows the server's view at the next opening.
    ui.onModal<frmAssessmentStatus>([&](frmAssessmentStatus &window) {
        EXPECT_EQ(standing(window), QStringLiteral("REVOKED/R REVOKED/R"));
        window.btnClose->click();
    });
    menu.mnuAssessmentStatus->trigger();
    ui.onModal<frmRePrint>([](frmRePrint &window) { window.cmdClose->click(); });
    menu.mnuReprintChargeSlip->trigger();
    ui.onModal<frmRePrint>([](frmRePrint &window) { window.cmdClose->click(); });
    menu.cmdMainMenu_Click(2);
    (*menu.fltSubMenu)(1)->click();
    ui.verify();
}

} // namespace
