// A clerk's cancellation through the windows, on the demo department: an exam and a supply charged to
// an admitted patient, then Request Cancellation from the side-bar cancels the exam and, in the search
// window opened afresh, the supply; the bill and the stock card net to zero and the Cancelled
// Procedures report lists both.
#include "administration/frmCancelRequest.h"
#include "administration/frmCancellation.h"
#include "app/frmMainMenu.h"
#include "core/Globals.h"
#include "core/frmReportDate.h"
#include "core/frmReportViewer.h"
#include "inpatient/frmListPatient.h"
#include "inpatient/frmRequest.h"
#include "platform/report/RenderedReport.h"
#include "platform/report/Report.h"
#include "support/DemoProgram.h"

#include <QApplication>

namespace {

using keys::press;
using keys::type;

class CancellationEndToEnd : public DemoProgramTest
{
protected:
    CancellationEndToEnd()
        : DemoProgramTest(QStringLiteral("1201"))
    {
        // The laboratory consents to cancelling the patient's billed charges.
        data.insert(QStringLiteral("LABORATORY..tbLabCancelBilled"),
                    {{"IdNum", "100101"}, {"ConsentDate", "2026-12-05 09:00:00"}, {"UserID", "LAB01"}});
    }

    // A bone scan picked by name and two syringes by item number, saved on DIZON's admission.
    void chargeExamAndSupply()
    {
        ui.onModal<frmListPatient>([this](frmListPatient &list) {
            type(QStringLiteral("dizon"));
            press(Qt::Key_Return);
            press(Qt::Key_Down);
            ui.onModal<frmRequest>([this](frmRequest &form) {
                ui.onModal<Corvane_Catalog::frmCatalogList>([](Corvane_Catalog::frmCatalogList &) {
                    type(QStringLiteral("BONE"));
                    press(Qt::Key_Return);
                });
                type(QStringLiteral("nu"));
                for (int cell = 0; cell < 4; ++cell) {
                    press(Qt::Key_Return);
                }
                type(QStringLiteral("ur"));
                press(Qt::Key_Return);
                type(QStringLiteral("30101"));
                press(Qt::Key_Return);
                press(Qt::Key_Return);
                type(QStringLiteral("2"));
                press(Qt::Key_Return);
                ui.expectMessageStartingWith(QStringLiteral("Data Successfully Saved! ChargeSlip No.: '"));
                form.cmdSave->click();
            });
            press(Qt::Key_Return);
            list.cmdClose->click();
        });
        frmMainMenu &menu = ui::DefaultInstance<frmMainMenu>();
        menu.cmdMainMenu_Click(0);
        (*menu.fltSubMenu)(2)->click();
    }

    // In the search window: the reference kind, the slip typed, Enter; the line `down` rows below the
    // first chosen by arrow keys and cancelled.
    void cancelLineOfSlip(const QString &slip, int expectedLines, int down)
    {
        ui.onModal<frmCancelRequest>([=, this](frmCancelRequest &window) {
            // Every opening, the first after a cancellation too, starts with the last-name kind and
            // an empty box: a slip number left there would be searched for as a last name.
            EXPECT_EQ(window.txtSearch->text(), "");
            EXPECT_EQ(window.cmbSearch->listIndex(), 0);
            window.cmbSearch->setListIndex(3);
            window.txtSearch->setFocus();
            window.txtSearch->clear();
            type(slip);
            press(Qt::Key_Return);
            ASSERT_EQ(window.grdTable->Rows(), 1 + expectedLines);
            press(Qt::Key_Down);
            for (int step = 0; step < down; ++step) {
                press(Qt::Key_Down);
            }
            ui.onModal<frmCancellation>([this](frmCancellation &form) {
                ASSERT_TRUE(form.cmdSave->isEnabled());
                ui.expectMessage(QStringLiteral("Data Successfully Revoked."));
                QTest::mouseClick(form.cmdSave.get(), Qt::LeftButton);
            });
            press(Qt::Key_Return);
        });
    }

    QString scalar(const QString &sql, const QString &slip) { return data.scalar(sql, {slip}).toString(); }
};

TEST_F(CancellationEndToEnd, cancelsAnExamAndASupplyAndTheirChargesNetToZero)
{
    signIn();
    const QString slip = nextChargeSlip();
    chargeExamAndSupply();
    ui.verify();
    ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tbNucMaster WHERE RefNum = ?"), slip), "2");

    // Newest first: the supply, then the bone scan. The exam first, then the supply in the search
    // window opened afresh; then the search window is closed.
    cancelLineOfSlip(slip, 2, 1);
    cancelLineOfSlip(slip, 1, 0);
    ui.onModal<frmCancelRequest>([](frmCancelRequest &window) { window.cmdClose->click(); });
    frmMainMenu &menu = ui::DefaultInstance<frmMainMenu>();
    menu.cmdMainMenu_Click(2);
    (*menu.fltSubMenu)(0)->click();
    ui.verify();

    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tbNucMaster WHERE RefNum = ? AND RequestStatus = 'R'"), slip),
              "2");
    // Each bill line has its reversal: the bill nets to zero for each.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) || ' ' || SUM(Amount) FROM BILLING..tbPatientCharges WHERE "
                                    "RefNum = ? AND ItemID = '101'"),
                     slip),
              "2 0");
    // The supply's stock card line and its reversal.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) || ' ' || SUM(Quantity) || ' ' || SUM(Amount) FROM "
                                    "INVENTORY..tbInvStockCard WHERE RefNum = ? AND ItemID = '30101'"),
                     slip),
              "2 0 0");

    // The menu item reaches the same window.
    ui.onModal<frmCancelRequest>([](frmCancelRequest &window) { window.cmdClose->click(); });
    menu.mnuCancellation->trigger();
    ui.verify();

    // The Cancelled Procedures report of the day lists both lines.
    ui.onModal<frmReportDate>([](frmReportDate &form) {
        form.dtStart->setValue(TestDataFolder::serverTime().date());
        form.dtEnd->setValue(TestDataFolder::serverTime().date());
        form.cmdEnter->click();
    });
    QString report;
    ui.onModal<frmReportViewer>([&report](frmReportViewer &viewer) {
        report = gReport->render().plainText();
        viewer.unload();
    });
    menu.cmdMainMenu_Click(3);
    (*menu.fltSubMenu)(4)->click();
    ui.verify();
    for (const QString &expected :
         {QStringLiteral("BONE SCAN (WHOLE BODY)"), QStringLiteral("DISPOSABLE SYRINGE 3CC"), slip,
          QStringLiteral("DIZON, ROBERTO MANALO"), QStringLiteral("NAVARRO, PAULO C.")}) {
        EXPECT_TRUE(report.contains(expected)) << expected.toStdString() << "\n" << report.toStdString();
    }
}

} // namespace
