// A technologist's result through the windows, on the demo department: sign in, Result Entry from
// the side-bar, the patient of a request charged earlier found and its exam opened, a result typed
// with a symbol from F5, Save/Print and the result sheet in the viewer; Result Viewing/Editing shows
// it read-only until Edit; Result Cancellation revokes it. Then a renal study, a radio-immunoassay
// and a perfusion study result the same way, each printed and revoked.
#include "app/frmMainMenu.h"
#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "core/frmReportViewer.h"
#include "platform/report/RenderedReport.h"
#include "platform/report/Report.h"
#include "results/frmRequestMaster.h"
#include "results/frmResult.h"
#include "results/frmResultEntry.h"
#include "results/frmResultEntryGFR.h"
#include "results/frmResultEntryMPI.h"
#include "results/frmResultMaster.h"
#include "results/frmResultRadioImmuno.h"
#include "results/frmSymbols.h"
#include "support/DemoProgram.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using keys::press;
using keys::type;

// Runs the demo program, with `1202` handed to `DemoProgramTest`; `data`, `ui` and the base
// sign-in come from that base class.
class TechnologistEndToEnd : public DemoProgramTest
{
protected:
    TechnologistEndToEnd()
        : DemoProgramTest(QStringLiteral("1202"))
    { }

    // The request's status, its case number's log-book status and its ward log-book row's status.
    QString statuses()
    {
        // Joins three values with '/': the request status, the log-book status and the ward row's
        // status. `COALESCE` turns a missing row into '', so "//X" means only the ward row has a
        // status. The query is fixed to patient 0000105 and exam 108, and the request number is
        // cast to TEXT to match against the ward table.
        return data
            .scalar(
                QStringLiteral("SELECT m.RequestStatus || '/' || COALESCE((SELECT Status FROM tbNucLogBook WHERE "
                               "RequestNum = m.RequestNum), '') || '/' || COALESCE((SELECT RecordStatus FROM "
                               "STATION..tbNurseLogBook WHERE RequestNum = CAST(m.RequestNum AS TEXT) AND ItemID = "
                               "m.ItemID), '') FROM tbNucMaster AS m WHERE m.HospNum = '0000105' AND m.ItemID = '108'"))
            .toString();
    }

    // Hides the base `signIn` and returns the main menu, so tests can drive its side-bar.
    frmMainMenu &signIn()
    {
        DemoProgramTest::signIn();
        return ui::DefaultInstance<frmMainMenu>();
    }

    // Opens a patient's only exam of a code from Result Entry (sub-item 0) or Result Cancellation
    // (sub-item 2); the form's script must already be given.
    template<class List> void throughExamList(int subItem, const QString &patient, const QString &exam)
    {
        // All scripts are registered before the menu click, because that click opens the list
        // modally and the nested scripts run inside it. The patient is searched with Return, Down
        // enters the grid, and in the exam list row 1, column 3 must be the exam code before
        // Return opens the form the caller scripted.
        ui.onModal<List>([&](List &list) {
            type(patient);
            press(Qt::Key_Return);
            press(Qt::Key_Down);
            ui.onModal<frmResult>([&](frmResult &exams) {
                EXPECT_EQ(exams.grdTable->TextMatrix(1, 3), exam);
                press(Qt::Key_Return);
            });
            // Back on the patient list after the exam list closes, as in the first test.
            press(Qt::Key_Return);
            list.cmdClose->click();
        });
        frmMainMenu &menu = ui::DefaultInstance<frmMainMenu>();
        // Side-bar group 1, then `subItem`: 0 is Result Entry, 1 is Result Viewing/Editing and 2
        // is Result Cancellation, as the first test clicks them.
        menu.cmdMainMenu_Click(1);
        (*menu.fltSubMenu)(subItem)->click();
        ui.verify();
    }

    // Save/Print, and the sheet the viewer shows.
    QString saveAndPrint(ResultForm &form)
    {
        // The sheet is rendered while the viewer is still open, then `unload` closes the viewer so
        // the click on Save/Print can return.
        QString sheet;
        ui.expectMessage(QStringLiteral("Data Successfully Saved!"));
        ui.onModal<frmReportViewer>([&](frmReportViewer &viewer) {
            EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Imaging Section Report"));
            sheet = gReport->render().plainText();
            viewer.unload();
        });
        form.btnSavePrint->click();
        return sheet;
    }

    // Registers the form's Revoke click first, then walks Result Cancellation (sub-item 2) to
    // reach that form.
    template<class Form> void revoke(const QString &patient, const QString &exam)
    {
        ui.onModal<Form>([&](Form &form) {
            ui.expectMessage(QStringLiteral("Result successfully revoked!"));
            form.btnRevoke->click();
        });
        throughExamList<frmResultMaster>(2, patient, exam);
    }

    QString requestStatus(const QString &hospitalNumber, const QString &exam)
    {
        return data
            .scalar(QStringLiteral("SELECT RequestStatus FROM tbNucMaster WHERE HospNum = ? AND ItemID = ?"),
                    {hospitalNumber, exam})
            .toString();
    }
};

TEST_F(TechnologistEndToEnd, EntersViewsEditsAndRevokesAResult)
{
    frmMainMenu &menu = signIn();
    // In `statuses` format: no request status and no log-book status, with ward status X.
    ASSERT_EQ(statuses(), QStringLiteral("//X")) << "the MUGA scan charged earlier waits for its result";

    // Result Entry.
    QString sheet;
    ui.onModal<frmRequestMaster>([&](frmRequestMaster &list) {
        type(QStringLiteral("pineda"));
        press(Qt::Key_Return);
        ASSERT_EQ(list.grdTable->TextMatrix(1, 1), QStringLiteral("0000105"));
        press(Qt::Key_Down);
        ui.onModal<frmResult>([&](frmResult &exams) {
            ASSERT_EQ(exams.grdTable->TextMatrix(1, 3), QStringLiteral("108"));
            ui.onModal<frmResultEntry>([&](frmResultEntry &form) {
                EXPECT_EQ(form.txtPName->text(), QStringLiteral("PINEDA, MARK ANTHONY CRUZ"));
                // The box already holds the prefix "26-", so typing 0107 gives "26-0107", as the
                // sheet and the editing form expect.
                type(QStringLiteral("0107")); // the case number box has the focus, after the year prefix
                form.txtRadiopharmaceutical->setFocus();
                type(QStringLiteral("Tc-99m RBC"));
                press(Qt::Key_Return);
                // Return moves to the next box, and Home puts the caret at its start, so 25 goes
                // in front of whatever that box already holds.
                press(Qt::Key_Home);
                type(QStringLiteral("25"));
                press(Qt::Key_Return);
                type(QStringLiteral("IV"));
                press(Qt::Key_Return);
                type(QStringLiteral("ANT, LAO 45"));
                ui.onModal<frmSymbols>([](frmSymbols &symbols) {
                    ui::Label *label = symbols.Label1(0);
                    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), label->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                                     Qt::NoButton, Qt::NoModifier);
                    QApplication::sendEvent(label, &move);
                    QTest::mouseDClick(label, Qt::LeftButton);
                });
                press(Qt::Key_F5);
                press(Qt::Key_Return);
                type(QStringLiteral("LVEF 58%, normal wall motion."));
                // The conclusion box is on tab 2, so the tab is switched before focusing it.
                form.SSTab1->setTab(2);
                form.txtConclusion->setFocus();
                type(QStringLiteral("NORMAL GATED BLOOD POOL STUDY."));
                ui.expectMessage(QStringLiteral("Data Successfully Saved!"));
                ui.onModal<frmReportViewer>([&](frmReportViewer &viewer) {
                    sheet = gReport->render().plainText();
                    viewer.unload();
                });
                form.btnSavePrint->click();
            });
            press(Qt::Key_Return);
        });
        press(Qt::Key_Return);
        EXPECT_EQ(list.grdTable->TextMatrix(1, 1), QStringLiteral("0000105")) << "back on the patient list";
        list.cmdClose->click();
    });
    menu.cmdMainMenu_Click(1);
    (*menu.fltSubMenu)(0)->click();
    ui.verify();
    for (const QString &expected :
         {QStringLiteral("PINEDA, MARK ANTHONY CRUZ"), QStringLiteral("26-0107"), QStringLiteral("108 MUGA SCAN"),
          QStringLiteral("ANT, LAO 45\u00BA"), QStringLiteral("LVEF 58%, normal wall motion."),
          QStringLiteral("NORMAL GATED BLOOD POOL STUDY."), QStringLiteral("SANTOS, MARIA L.")}) {
        EXPECT_TRUE(sheet.contains(expected)) << expected.toStdString() << "\n" << sheet.toStdString();
    }
    // After saving, the request and the ward row both read W, and the log-book status stays empty.
    EXPECT_EQ(statuses(), QStringLiteral("W//W"));

    // Result Viewing/Editing: read-only until Edit.
    ui.onModal<frmResultMaster>([&](frmResultMaster &) {
        type(QStringLiteral("pineda"));
        press(Qt::Key_Return);
        press(Qt::Key_Down);
        ui.onModal<frmResult>([&](frmResult &) {
            ui.onModal<frmResultEntry>([&](frmResultEntry &form) {
                EXPECT_EQ(form.txtCaseNum->text(), QStringLiteral("26-0107"));
                EXPECT_EQ(form.txtProjections->text(), QStringLiteral("ANT, LAO 45\u00BA"));
                // Viewing opens read-only: the conclusion and Clear are disabled until Edit
                // enables them.
                EXPECT_FALSE(form.txtConclusion->isEnabled());
                EXPECT_FALSE(form.btnClear->isEnabled());
                form.btnEdit->click();
                EXPECT_TRUE(form.txtConclusion->isEnabled());
                form.btnClose->click();
            });
            press(Qt::Key_Return);
        });
        press(Qt::Key_Return);
        // The list's parameter is unnamed in this script, so it is closed through its default
        // instance.
        ui::DefaultInstance<frmResultMaster>().cmdClose->click();
    });
    menu.cmdMainMenu_Click(1);
    (*menu.fltSubMenu)(1)->click();
    ui.verify();

    // Result Cancellation: Revoke, confirmed.
    ui.onModal<frmResultMaster>([&](frmResultMaster &list) {
        type(QStringLiteral("pineda"));
        press(Qt::Key_Return);
        press(Qt::Key_Down);
        ui.onModal<frmResult>([&](frmResult &) {
            ui.onModal<frmResultEntry>([&](frmResultEntry &form) {
                // In cancellation mode, Revoke is shown and Save is hidden.
                EXPECT_FALSE(form.btnRevoke->isHidden());
                EXPECT_TRUE(form.btnSave->isHidden());
                ui.expectMessage(QStringLiteral("Result successfully revoked!"));
                form.btnRevoke->click();
            });
            press(Qt::Key_Return);
        });
        press(Qt::Key_Return);
        list.cmdClose->click();
    });
    menu.cmdMainMenu_Click(1);
    (*menu.fltSubMenu)(2)->click();
    ui.verify();
    // The request status is empty again, the log book now reads R, and the ward row is back at X.
    EXPECT_EQ(statuses(), QStringLiteral("/R/X")) << "requested again, its case number freed";
}

TEST_F(TechnologistEndToEnd, RenalRadioImmunoassayAndPerfusionResults)
{
    signIn();
    // Each text must appear somewhere on the sheet; a failure prints the missing text and the
    // whole sheet.
    const auto expectOnSheet = [](const QString &sheet, const QStringList &texts) {
        for (const QString &expected : texts) {
            EXPECT_TRUE(sheet.contains(expected)) << expected.toStdString() << "\n" << sheet.toStdString();
        }
    };

    // The renal scan the ward asked for: the kidney table typed row by row with Tab.
    QString sheet;
    ui.onModal<frmResultEntryGFR>([&](frmResultEntryGFR &form) {
        // Fourteen values are typed with Tab, so the tab order must walk the whole kidney table
        // and end on the scale box.
        EXPECT_TRUE(form.txtLeft(0)->hasFocus()) << "the kidney table is the first stop";
        for (const char *value :
             {"38.5", "36.0", "5.2", "5.6", "0.92", "0.88", "51", "49", "49", "51", "2.8", "2.6", "52.1", "47.9"}) {
            type(QString::fromLatin1(value));
            press(Qt::Key_Tab);
        }
        EXPECT_TRUE(form.txtScale->hasFocus());
        type(QStringLiteral("98"));
        form.txtCaseNum->setFocus();
        // End keeps the "26-" prefix in front, giving "26-0201" on the sheet.
        press(Qt::Key_End);
        type(QStringLiteral("0201"));
        form.txtIsotope->setFocus();
        type(QStringLiteral("Tc-99m DTPA"));
        sheet = saveAndPrint(form);
    });
    throughExamList<frmRequestMaster>(0, QStringLiteral("soriano"), QStringLiteral("105"));
    expectOnSheet(sheet,
                  {QStringLiteral("SORIANO, LETICIA GARCIA"), QStringLiteral("26-0201"),
                   QStringLiteral("RENAL STUDY REPORT"), QStringLiteral("Tc-99m DTPA"),
                   QStringLiteral("KIDNEY AREA (cm^2)"), QStringLiteral("38.5"), QStringLiteral("47.9"),
                   QStringLiteral("SCALED GFR (ml/min)"), QStringLiteral("98")});
    // Saving sets request 105 of patient 0000102 to W.
    EXPECT_EQ(requestStatus(QStringLiteral("0000102"), QStringLiteral("105")), QStringLiteral("W"));

    // The walk-in's free T4.
    ui.onModal<frmResultRadioImmuno>([&](frmResultRadioImmuno &form) {
        // Typed before any focus change, so it goes to the box that has the focus on opening; the
        // sheet shows "26-0202".
        type(QStringLiteral("0202"));
        form.SSTab1->setTab(0);
        // Only row 5 of the left and normal columns on tab 0 is filled.
        form.txtLeft(5)->setFocus();
        type(QStringLiteral("1.32 ng/dL"));
        form.txtNormal(5)->setFocus();
        type(QStringLiteral("0.93 - 1.70 ng/dL"));
        form.txtTechnologist->setFocus();
        type(QStringLiteral("SANTOS, MARIA L."));
        sheet = saveAndPrint(form);
    });
    throughExamList<frmRequestMaster>(0, QStringLiteral("magbanua"), QStringLiteral("124"));
    expectOnSheet(sheet,
                  {QStringLiteral("MAGBANUA, ROGELIO TAN"), QStringLiteral("26-0202"),
                   QStringLiteral("RADIO-IMMUNOASSAY REPORT"), QStringLiteral("Free T4"), QStringLiteral("1.32 ng/dL"),
                   QStringLiteral("0.93 - 1.70 ng/dL"), QStringLiteral("SANTOS, MARIA L.")});

    // The out-patient's perfusion study, its ejection fraction typed in the grid.
    ui.onModal<frmResultEntryMPI>([&](frmResultEntryMPI &form) {
        form.txtCaseNum->setFocus();
        press(Qt::Key_End);
        type(QStringLiteral("0203"));
        form.txtRadiopharmaceutical->setFocus();
        type(QStringLiteral("Tc-99m sestamibi"));
        press(Qt::Key_Return);
        type(QStringLiteral("1-day rest/stress"));
        form.SSTab1->setTab(3);
        // The ejection fraction grid is on tab 3 of the inner tabs, inside tab 3 of the outer
        // ones.
        form.SSTab2->setTab(3);
        form.grdTable->setCurrentCell(1, 1);
        // Setting the current cell from code does not run the click handler, so it is called
        // directly before typing 58, then 64 after Return.
        form.grdTable_Click();
        type(QStringLiteral("58"));
        press(Qt::Key_Return);
        type(QStringLiteral("64"));
        // The conclusion is on outer tab 4.
        form.SSTab1->setTab(4);
        form.txtConclusion->setFocus();
        type(QStringLiteral("NORMAL MYOCARDIAL PERFUSION."));
        sheet = saveAndPrint(form);
    });
    throughExamList<frmRequestMaster>(0, QStringLiteral("salonga"), QStringLiteral("109"));
    expectOnSheet(sheet,
                  {QStringLiteral("SALONGA, VICENTE MIRANDA"), QStringLiteral("26-0203"),
                   QStringLiteral("MYOCARDIAL PERFUSION SPECT REPORT"), QStringLiteral("1-day rest/stress"),
                   QStringLiteral("Ejection Fraction"), QStringLiteral("58"), QStringLiteral("64"),
                   QStringLiteral("NORMAL MYOCARDIAL PERFUSION.")});

    // Each result is revoked through Result Cancellation, with the form type matching its exam.
    revoke<frmResultEntryGFR>(QStringLiteral("soriano"), QStringLiteral("105"));
    revoke<frmResultRadioImmuno>(QStringLiteral("magbanua"), QStringLiteral("124"));
    revoke<frmResultEntryMPI>(QStringLiteral("salonga"), QStringLiteral("109"));
    // After revoking, each request's status is an empty string, including the walk-in's W1004.
    for (const auto &[hospitalNumber, exam] :
         {std::pair {"0000102", "105"}, std::pair {"W1004", "124"}, std::pair {"0000113", "109"}}) {
        EXPECT_EQ(requestStatus(QString::fromLatin1(hospitalNumber), QString::fromLatin1(exam)), QString()) << exam;
    }
}

} // namespace
