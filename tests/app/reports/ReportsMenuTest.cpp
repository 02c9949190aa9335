// The Reports menu and the side-bar's report items: each opens its template with its values in
// order, its database and caption; a cancelled date dialog runs nothing.
#include "app/ReportsMenu.h"

#include "ReportsFixture.h"
#include "core/Globals.h"
#include "core/frmDailyReport.h"
#include "core/frmDateEntry.h"
#include "core/frmReportDate.h"
#include "core/frmReportViewer.h"
#include "platform/db/CallLog.h"
#include "platform/report/Report.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

using Handler = void (ReportsMenu::*)();
// Which modal an item raises before the viewer opens. OneDate is frmReportDate with its end box
// hidden, and None means the viewer opens directly.
enum class Dialog { None, ReportDate, OneDate, DateEntry, DailyReport };

// Every answered dialog enters this range. An item that reads it stores it as M/d/yyyy without
// leading zeros (11/1/2026 and 11/30/2026), and the tests compare against that text.
const QDate Start(2026, 11, 1);
const QDate End(2026, 11, 30);

// What the viewer was shown: the report's file, the database its tables were logged on to, its
// values in order ("-" for a field given none), the caption and the group tree flag.
struct Shown
{
    QString file;
    QString database;
    QStringList values;
    QString caption;
    // It defaults to false and summaryValues to empty, so most cases list only the first four
    // fields.
    bool groupTree = false;
    // This stays empty unless the open report has a subreport named "Summary".
    QStringList summaryValues = {};
};

// A button of a control array as the open window shows it (the array may still hold the
// elements of an earlier opening until their deferred deletion).
QPushButton *arrayButton(ui::Form &form, const QString &name, int index)
{
    // Looking the button up by the object name "name_index" (for example "cmdDate_0") under the
    // form's content finds the live element rather than a stale one. findChild gives null when no
    // such button exists.
    return form.content()->findChild<QPushButton *>(QStringLiteral("%1_%2").arg(name).arg(index));
}

// Parameters are read by index, so their order is part of every comparison. A parameter with no
// value becomes "-", which keeps the later positions aligned.
QStringList valuesOf(const report::Report &report)
{
    QStringList values;
    for (int i = 0; i < report.parameterCount(); ++i) {
        const std::optional<Value> value = report.parameterValue(i);
        values << (value ? value->toString() : QStringLiteral("-"));
    }
    return values;
}

class ReportsMenuTest : public ReportsFixture
{
protected:
    // Each test of this fixture starts with signIn() already done.
    ReportsMenuTest() { signIn(); }

    // Answers the item's dialog with the range Start to End (option "&CASH Patients" for the daily report).
    void answerDialog(Dialog dialog)
    {
        // Each branch only registers a handler with ui.onModal for when that form is shown
        // modally. answerDialog must therefore be called before the menu handler that raises the
        // dialog.
        switch (dialog) {
        case Dialog::None:
            break;
        case Dialog::ReportDate:
        case Dialog::OneDate:
            ui.onModal<frmReportDate>([dialog](frmReportDate &form) {
                EXPECT_EQ(form.windowTitle(), QStringLiteral("Reports: Date Range"));
                // isVisibleTo checks the form's own visibility settings, not whether it is on
                // screen. For OneDate the end box and Label2 must be hidden, yet End is still set,
                // so a result that ignores it shows the hidden box is not read.
                EXPECT_EQ(form.dtEnd->isVisibleTo(&form), dialog == Dialog::ReportDate);
                EXPECT_EQ(form.Label2->isVisibleTo(&form), dialog == Dialog::ReportDate);
                form.dtStart->setValue(Start);
                form.dtEnd->setValue(End);
                form.cmdEnter->click();
            });
            break;
        case Dialog::DateEntry:
            ui.onModal<frmDateEntry>([](frmDateEntry &form) {
                EXPECT_EQ(form.windowTitle(), QStringLiteral("Date Entry"));
                form.dtStart->setValue(Start);
                form.dtEnd->setValue(End);
                // Element 0 of cmdDate accepts the dates; element 1 is the cancel used in the
                // cancellation test.
                arrayButton(form, QStringLiteral("cmdDate"), 0)->click();
            });
            break;
        case Dialog::DailyReport:
            ui.onModal<frmDailyReport>([](frmDailyReport &form) {
                EXPECT_EQ(form.windowTitle(), QStringLiteral("Daily Transaction Report"));
                form.dtpReportDate->setValue(Start);
                form.dtpEndDate->setValue(End);
                // Element 2 of cmdOptions is "&CASH Patients". That is why the Audit case expects
                // "2" as its third value and gReportOption ends as "2".
                arrayButton(form, QStringLiteral("cmdOptions"), 2)->click();
            });
            break;
        }
    }

    // The order is dialog answer, then viewer handler, then the call through the member pointer.
    // The handlers must be registered before the menu handler shows the modals they answer.
    Shown run(Handler handler, Dialog dialog)
    {
        answerDialog(dialog);
        Shown shown;
        ui.onModal<frmReportViewer>([&shown](frmReportViewer &viewer) {
            // The viewer handler runs while the viewer is open, so gReport still holds the report
            // being shown.
            shown.file = gReport->fileName();
            // front() needs at least one table. Each table must then be logged on to the same
            // database as the first, and the table's location is named on failure.
            shown.database = gReport->tables().front().logOnDatabase();
            for (const report::Table &table : gReport->tables()) {
                EXPECT_EQ(table.logOnDatabase(), shown.database) << table.location().toStdString();
            }
            shown.values = valuesOf(*gReport);
            shown.caption = viewer.windowTitle();
            shown.groupTree = viewer.CRViewer1->displayGroupTree();
            // Enabling and displaying the group tree must agree, so the pane is either shown and
            // usable or neither.
            EXPECT_EQ(viewer.CRViewer1->enableGroupTree(), shown.groupTree);
            if (gReport->subreportNames().contains(QStringLiteral("Summary"))) {
                shown.summaryValues = valuesOf(gReport->subreport(QStringLiteral("Summary")));
            }
            // Unloading ends the modal, and the menu handler then returns. After it returns,
            // gReport must be empty.
            viewer.unload();
        });
        ReportsMenu menu;
        (menu.*handler)();
        EXPECT_FALSE(gReport) << "the viewer leaves no report behind";
        return shown;
    }
};

} // namespace

TEST_F(ReportsMenuTest, EachItemOpensItsTemplateWithItsValuesInOrder)
{
    struct Case
    {
        const char *item;
        Handler handler;
        Dialog dialog;
        Shown expected;
    };
    // s and e are the range as dialog items pass it. The Audit item instead sends zero-padded
    // 11/01/2026, and the census items send a date no dialog supplied.
    const QString s = QStringLiteral("11/1/2026");
    const QString e = QStringLiteral("11/30/2026");
    // Database names are compared case-sensitively. The menu's Transaction Report expects
    // "Nuclear" where the side-bar item expects "NUCLEAR", and "Nuclear Procedures" expects
    // BUILD_FILE where the side-bar expects NUCLEAR. Company, Address and EmployeeName are fixture
    // values.
    const QList<Case> cases = {
        {"Audit Report",
         &ReportsMenu::mnuReportAudit_Click,
         Dialog::DailyReport,
         {"NuclearMonthlyReport.RPT", "NUCLEAR", {"11/01/2026", "11/30/2026", "2", Address}, "Transaction Report"}},
        {"Transaction Report",
         &ReportsMenu::mnuAuditReport_Click,
         Dialog::ReportDate,
         {"NuclearTrans.RPT", "Nuclear", {s, e, Company, Address}, "Nuclear Transaction Report"}},
        {"Sorted by Transaction Date",
         &ReportsMenu::mnuMonthlyByDate_Click,
         Dialog::ReportDate,
         {"NucMonthlyReport.RPT", "NUCLEAR", {s, e}, "Monthly Performance Report"}},
        {"Grouped by Exam",
         &ReportsMenu::mnuMonthlyByExam_Click,
         Dialog::ReportDate,
         {"NucMonthlyReportPerExam.RPT", "NUCLEAR", {s, e}, "Monthly Performance Report"}},
        {"Requesting Doctor Report",
         &ReportsMenu::mnuRequestingDoctorReport_Click,
         Dialog::ReportDate,
         {"NucRequestingDoctorreport.RPT", "NUCLEAR", {s, e}, "Requesting Doctor Report"}},
        {"Statistical Report",
         &ReportsMenu::mnuStatisticalReport_Click,
         Dialog::ReportDate,
         {"NucStatisticalReport.RPT", "NUCLEAR", {s, e}, "Statistical Report"}},
        {"In/Out Patient Charge",
         &ReportsMenu::mnuDailyIncomeOPDIPD_Click,
         Dialog::OneDate,
         {"NucDailyIncomeReport.RPT", "NUCLEAR", {"A", s}, "Daily Income Report"}},
        {"Cash Patients",
         &ReportsMenu::mnuDailyIncomeCashPatient_Click,
         Dialog::OneDate,
         {"NucDailyIncomeReport.RPT", "NUCLEAR", {"B", s}, "Daily Income Report"}},
        {"Cancelled Procedures Report",
         &ReportsMenu::mnuCancelledProcedures_Click,
         Dialog::ReportDate,
         {"NucCancelledProcedures.RPT", "NUCLEAR", {s, e}, "Report on Cancelled Procedures"}},
        {"Readers Fee Report",
         &ReportsMenu::mnuReportReadersFee_Click,
         Dialog::DateEntry,
         {"ReaderReport.RPT", "NUCLEAR", {Company, Address, s, e}, "Reader Report"}},
        {"Based on Transaction Date",
         &ReportsMenu::mnuReportDoctorTD_Click,
         Dialog::DateEntry,
         {"DoctorsCommisionReport.RPT", "CARDIO", {Company, Address, "NU", EmployeeName, s, e}, "Reader Report"}},
        {"Based on Payment Date",
         &ReportsMenu::mnuReportDoctorPD_Click,
         Dialog::DateEntry,
         {"DoctorsCommisionPaid.RPT", "CARDIO", {s, e, "NU", Company, Address, EmployeeName}, "Reader Report"}},
        {"All Patient Census",
         &ReportsMenu::mnuReportCensusAllPatient_Click,
         Dialog::None,
         {"GrandCensus_ZEL.RPT", "Patient_Data", {"2026/12/05"}, "Census By Station", true}},
        {"Census by Station",
         &ReportsMenu::mnuReportCensusbyStation_Click,
         Dialog::None,
         {"CensusByStation_Zel.RPT",
          "PATIENT_DATA",
          {"12/05/2026"},
          "Census by Station",
          false,
          {"PATIENT_DATA", "2026/12/05"}}},
        {"Nuclear Procedures",
         &ReportsMenu::mnuNucExams_Click,
         Dialog::None,
         {"NucExams.RPT", "BUILD_FILE", {}, "List of Nuclear Procedures"}},
        {"side-bar Transaction Report",
         &ReportsMenu::transactionReport,
         Dialog::ReportDate,
         {"NuclearTrans.RPT", "NUCLEAR", {s, e, Company, Address}, "Nuclear Transaction Report"}},
        {"side-bar Statistical Report",
         &ReportsMenu::statisticalReport,
         Dialog::ReportDate,
         {"NucStatisticalReport.RPT", "NUCLEAR", {s, e}, "Statistical Report"}},
        {"side-bar Cancelled Procedures",
         &ReportsMenu::cancelledProcedures,
         Dialog::ReportDate,
         {"NucCancelledProcedures.RPT", "NUCLEAR", {s, e}, "Report on Cancelled Procedures"}},
        {"side-bar Nuclear Exams",
         &ReportsMenu::nuclearExams,
         Dialog::None,
         {"NucExams.RPT", "NUCLEAR", {}, "List of Nuclear Procedures"}},
    };
    // Every case runs in one fixture, so state carried between items is part of what is checked.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        // The marker "before" shows whether the item wrote the range globals.
        gStartDate = QStringLiteral("before");
        gEndDate = QStringLiteral("before");
        const Shown shown = run(c.handler, c.dialog);
        EXPECT_EQ(shown.file, c.expected.file);
        EXPECT_EQ(shown.database, c.expected.database);
        EXPECT_EQ(shown.values, c.expected.values);
        EXPECT_EQ(shown.caption, c.expected.caption);
        EXPECT_EQ(shown.groupTree, c.expected.groupTree);
        EXPECT_EQ(shown.summaryValues, c.expected.summaryValues);
        // The range is kept for the next report, except by the daily income items and the items without dates.
        const bool keepsRange
            = c.dialog == Dialog::ReportDate || c.dialog == Dialog::DateEntry || c.dialog == Dialog::DailyReport;
        EXPECT_EQ(gStartDate, keepsRange ? s : QStringLiteral("before"));
        EXPECT_EQ(gEndDate, keepsRange ? e : QStringLiteral("before"));
    }
    // After all cases, gReportOption holds "2", the CASH answer given to the Audit case. No later
    // item leaves a different value there.
    EXPECT_EQ(gReportOption, QStringLiteral("2"));
}

TEST_F(ReportsMenuTest, TheCensusItemsPrepareTodaysCensusBeforeTheReport)
{
    // Seeds one station, one room in it, and one patient admitted to that room on 12/05/2026, so
    // each census report has exactly one patient to list.
    data.insert(QStringLiteral("BUILD_FILE..tbCoStation"), {{"StationID", "ICU"}, {"Station", "INTENSIVE CARE UNIT"}});
    data.insert(QStringLiteral("BUILD_FILE..tbcoRoom"),
                {{"RoomID", "ICU-1"}, {"RoomClassID", "D"}, {"StationID", "ICU"}});
    data.insert(QStringLiteral("PATIENT_DATA..tbMaster"),
                {{"HospNum", "0000105"}, {"LastName", "PINEDA"}, {"FirstName", "MARK"}, {"MiddleName", "CRUZ"}});
    data.insert(
        QStringLiteral("PATIENT_DATA..tbPatient"),
        {{"IdNum", "100105"}, {"HospNum", "0000105"}, {"AdmDate", "12/05/2026 02:30:00 AM"}, {"RoomID", "ICU-1"}});

    struct Case
    {
        Handler handler;
        const char *call;
        QStringList seen;
    };
    // Each case expects a single stored-procedure call with the census date and an empty second
    // argument. The seen strings must appear in the rendered report. The two handlers differ in
    // database prefix casing and date format.
    const QList<Case> cases = {
        {&ReportsMenu::mnuReportCensusAllPatient_Click,
         "Patient_Data..sp_adm_censusallpatient '2026/12/05',''",
         {"INTENSIVE CARE UNIT", "PINEDA, MARK CRUZ", "TOTAL CENSUS: 1 patient(s)"}},
        {&ReportsMenu::mnuReportCensusbyStation_Click,
         "PATIENT_DATA..sp_adm_censusbystation '2026/12/05',''",
         {"INTENSIVE CARE UNIT: 1 patient(s)", "SUMMARY BY STATION (PATIENT_DATA, 12/05/2026)", "ICU-1"}},
    };
    for (const Case &c : cases) {
        // The log is cleared per case, so the check inside the viewer sees only this handler's
        // calls. The procedure must already have run when the viewer opens.
        db::CallLog::instance().clear();
        QString text;
        ui.onModal<frmReportViewer>([&](frmReportViewer &viewer) {
            EXPECT_EQ(db::CallLog::instance().callTexts(), QStringList {QString::fromUtf8(c.call)});
            // The text is captured while gReport exists; after unload it is gone.
            text = gReport->render().plainText();
            viewer.unload();
        });
        ReportsMenu menu;
        (menu.*c.handler)();
        for (const QString &expected : c.seen) {
            // On failure the whole rendered text is printed, to show what the report did contain.
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
        }
    }
}

TEST_F(ReportsMenuTest, ACancelledDialogRunsNoReport)
{
    struct Case
    {
        const char *how;
        Handler handler;
        // Registers how the dialog is left. It takes the fixture's ScriptedUi so one lambda serves
        // several cases.
        std::function<void(ScriptedUi &)> cancel;
    };
    const auto closeReportDate = [](ScriptedUi &ui) {
        ui.onModal<frmReportDate>([](frmReportDate &form) { form.cmdClose->click(); });
    };
    const auto windowCloseReportDate = [](ScriptedUi &ui) {
        // Closing the window itself, not a button, must count as a cancel too.
        ui.onModal<frmReportDate>([](frmReportDate &form) { form.close(); });
    };
    const auto escapeReportDate = [](ScriptedUi &ui) {
        // Esc is typed into a date box, so the dialog must cancel with focus on a child widget.
        ui.onModal<frmReportDate>([](frmReportDate &form) { QTest::keyClick(form.dtEnd.get(), Qt::Key_Escape); });
    };
    const auto cancelDateEntry = [](ScriptedUi &ui) {
        // Element 1 of cmdDate is the cancel button.
        ui.onModal<frmDateEntry>([](frmDateEntry &form) { arrayButton(form, QStringLiteral("cmdDate"), 1)->click(); });
    };
    const auto escapeDateEntry = [](ScriptedUi &ui) {
        ui.onModal<frmDateEntry>([](frmDateEntry &form) { QTest::keyClick(form.dtStart.get(), Qt::Key_Escape); });
    };
    const auto exitDailyReport = [](ScriptedUi &ui) {
        ui.onModal<frmDailyReport>(
            [](frmDailyReport &form) { arrayButton(form, QStringLiteral("cmdOptions"), 4)->click(); });
    };
    const auto escapeDailyReport = [](ScriptedUi &ui) {
        ui.onModal<frmDailyReport>([](frmDailyReport &form) {
            QTest::keyClick(arrayButton(form, QStringLiteral("cmdOptions"), 0), Qt::Key_Escape);
        });
    };
    const QList<Case> cases = {
        {"Close on Transaction Report", &ReportsMenu::mnuAuditReport_Click, closeReportDate},
        {"window closed on Transaction Report", &ReportsMenu::mnuAuditReport_Click, windowCloseReportDate},
        {"Close on Sorted by Transaction Date", &ReportsMenu::mnuMonthlyByDate_Click, closeReportDate},
        {"Close on Grouped by Exam", &ReportsMenu::mnuMonthlyByExam_Click, closeReportDate},
        {"Esc on Grouped by Exam", &ReportsMenu::mnuMonthlyByExam_Click, escapeReportDate},
        {"Close on Requesting Doctor Report", &ReportsMenu::mnuRequestingDoctorReport_Click, closeReportDate},
        {"Close on Statistical Report", &ReportsMenu::mnuStatisticalReport_Click, closeReportDate},
        {"Close on Cancelled Procedures Report", &ReportsMenu::mnuCancelledProcedures_Click, closeReportDate},
        {"Close on In/Out Patient Charge", &ReportsMenu::mnuDailyIncomeOPDIPD_Click, closeReportDate},
        {"Close on Cash Patients", &ReportsMenu::mnuDailyIncomeCashPatient_Click, closeReportDate},
        {"Close on side-bar Transaction Report", &ReportsMenu::transactionReport, closeReportDate},
        {"Close on side-bar Statistical Report", &ReportsMenu::statisticalReport, closeReportDate},
        {"Close on side-bar Cancelled Procedures", &ReportsMenu::cancelledProcedures, closeReportDate},
        {"Cancel on Readers Fee Report", &ReportsMenu::mnuReportReadersFee_Click, cancelDateEntry},
        {"Esc on Readers Fee Report", &ReportsMenu::mnuReportReadersFee_Click, escapeDateEntry},
        {"Cancel on Based on Transaction Date", &ReportsMenu::mnuReportDoctorTD_Click, cancelDateEntry},
        {"Esc on Based on Payment Date", &ReportsMenu::mnuReportDoctorPD_Click, escapeDateEntry},
        {"Exit on Audit Report", &ReportsMenu::mnuReportAudit_Click, exitDailyReport},
        {"Esc on Audit Report", &ReportsMenu::mnuReportAudit_Click, escapeDailyReport},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        // A known start is stored so the daily income items can be seen to leave it untouched when
        // cancelled.
        gStartDate = QStringLiteral("12/1/2026");
        db::CallLog::instance().clear();
        c.cancel(ui);
        ReportsMenu menu;
        // The spy is attached before the handler runs, so an emission during the call is counted.
        QSignalSpy finished(&menu, &ReportsMenu::dailyIncomeFinished);
        (menu.*c.handler)();
        EXPECT_FALSE(gReport);
        // Neither the viewer nor the database was reached.
        EXPECT_FALSE(ui.modalsShown().contains(QStringLiteral("frmReportViewer")));
        EXPECT_TRUE(db::CallLog::instance().calls().isEmpty());
        const bool dailyIncome = c.handler == &ReportsMenu::mnuDailyIncomeOPDIPD_Click
            || c.handler == &ReportsMenu::mnuDailyIncomeCashPatient_Click;
        // The daily income items give the group pane back also when cancelled, and keep the range.
        EXPECT_EQ(finished.count(), dailyIncome ? 1 : 0);
        if (dailyIncome) {
            EXPECT_EQ(gStartDate, QStringLiteral("12/1/2026"));
        }
    }
}

// Enter in a date box runs the dialog's default button; a start after the end is refused there and
// the dialog stays open for the dates to be mended; Esc closes the viewer.
TEST_F(ReportsMenuTest, EnterRunsTheReportAStartAfterTheEndIsRefusedAndEscClosesTheViewer)
{
    const QString refusal
        = QStringLiteral("The start date is after the end date. Please enter a start date on or before the end date.");
    // The key target is passed apart from the end picker, because the Date Entry case presses
    // Return in its start box while mending the end box.
    const auto mendAndEnter = [](QWidget *endBox, ui::DatePicker *end) {
        end->setValue(End);
        QTest::keyClick(endBox, Qt::Key_Return);
    };
    const auto escapeViewer = [this] {
        ui.onModal<frmReportViewer>(
            [](frmReportViewer &viewer) { QTest::keyClick(viewer.CRViewer1.get(), Qt::Key_Escape); });
    };
    // The expectation is registered before the key press that raises the refusal.
    const auto expectRefusal = [this, &refusal] {
        ui.expectMessage(refusal).withIcon(ui::Icon::Exclamation).withButtons(ui::Buttons::OK).withTitle("Message");
    };

    ui.onModal<frmReportDate>([&](frmReportDate &form) {
        form.dtStart->setValue(End);
        form.dtEnd->setValue(Start);
        expectRefusal();
        // Return in the end box runs the default button, cmdEnter, which refuses start 11/30 after
        // end 11/1. Setting the end to 11/30 then gives equal dates, which are accepted.
        QTest::keyClick(form.dtEnd.get(), Qt::Key_Return);
        EXPECT_TRUE(form.isVisible()) << "refused: the dialog stays";
        mendAndEnter(form.dtEnd.get(), form.dtEnd.get());
    });
    escapeViewer();
    ReportsMenu().mnuMonthlyByDate_Click();
    // With the end mended to End, both globals hold 11/30/2026.
    EXPECT_EQ(gStartDate, End.toString(QStringLiteral("M/d/yyyy"))) << "the start as given, the end mended to it";
    EXPECT_EQ(gEndDate, End.toString(QStringLiteral("M/d/yyyy")));
    EXPECT_FALSE(gReport) << "Esc closed the viewer";

    // One date asked: nothing to compare, whatever the hidden end date holds.
    ui.onModal<frmReportDate>([&](frmReportDate &form) {
        form.dtStart->setValue(End);
        form.dtEnd->setValue(Start);
        // Key_Enter is pressed here instead of Return. With only the start shown, start 11/30
        // after the hidden end 11/1 still runs the report.
        QTest::keyClick(form.dtStart.get(), Qt::Key_Enter);
    });
    escapeViewer();
    ReportsMenu().mnuDailyIncomeOPDIPD_Click();

    ui.onModal<frmDateEntry>([&](frmDateEntry &form) {
        form.dtStart->setValue(End);
        form.dtEnd->setValue(Start);
        expectRefusal();
        QTest::keyClick(form.dtStart.get(), Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        mendAndEnter(form.dtStart.get(), form.dtEnd.get());
    });
    escapeViewer();
    ReportsMenu().mnuReportReadersFee_Click();
    // Cancelled dialogs store "CANCEL" in gStartDate, so any other value means the Date Entry
    // dates were accepted.
    EXPECT_NE(gStartDate, QStringLiteral("CANCEL"));

    ui.onModal<frmDailyReport>([&](frmDailyReport &form) {
        form.dtpReportDate->setValue(End);
        form.dtpEndDate->setValue(Start);
        expectRefusal();
        QTest::keyClick(form.dtpEndDate.get(), Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        // E&xit is never refused.
        arrayButton(form, QStringLiteral("cmdOptions"), 4)->click();
    });
    ReportsMenu().mnuReportAudit_Click();
    // Leaving the daily report through E&xit stores "CANCEL" in gStartDate.
    EXPECT_EQ(gStartDate, QStringLiteral("CANCEL"));

    ui.onModal<frmDailyReport>([&](frmDailyReport &form) {
        form.dtpReportDate->setValue(Start);
        form.dtpEndDate->setValue(End);
        // With a valid range, Return runs the dialog's default option, ALL Patients, whose
        // parameter value is "3".
        QTest::keyClick(form.dtpEndDate.get(), Qt::Key_Return);
    });
    ui.onModal<frmReportViewer>([](frmReportViewer &viewer) {
        EXPECT_EQ(gReport->parameterValue(2)->toString(), QStringLiteral("3")) << "Enter runs ALL Patients";
        viewer.unload();
    });
    ReportsMenu().mnuReportAudit_Click();
}

TEST_F(ReportsMenuTest, TheDailyTransactionDialogNamesEachOption)
{
    // Options 0 to 3 run the report; each passes its own index as parameter 2, and the report
    // heads with the matching patient group.
    for (int option = 0; option <= 3; ++option) {
        ui.onModal<frmDailyReport>([option](frmDailyReport &form) {
            EXPECT_EQ(form.fraOptions->title(), QStringLiteral("Report Options"));
            form.dtpReportDate->setValue(Start);
            arrayButton(form, QStringLiteral("cmdOptions"), option)->click();
        });
        ui.onModal<frmReportViewer>([option](frmReportViewer &viewer) {
            EXPECT_EQ(gReport->parameterValue(2)->toString(), QString::number(option));
            const QString heading
                = QStringList {"IN-PATIENTS", "OUT-PATIENTS", "CASH PATIENTS", "ALL PATIENTS"}[option];
            // The heading joins "TRANSACTION REPORT", an em dash and the group name, so an option
            // index and its heading must stay in step.
            EXPECT_TRUE(gReport->render().plainText().contains(QStringLiteral("TRANSACTION REPORT \u2014 ") + heading));
            viewer.unload();
        });
        ReportsMenu().mnuReportAudit_Click();
    }
    // The five captions follow the cmdOptions indexes 0 to 4, with E&xit last.
    const QStringList captions = {"&IN Patients", "&OUT Patients", "&CASH Patients", "&ALL Patients", "E&xit"};
    ui.onModal<frmDailyReport>([&captions](frmDailyReport &form) {
        for (int option = 0; option < captions.size(); ++option) {
            EXPECT_EQ(arrayButton(form, QStringLiteral("cmdOptions"), option)->text(), captions[option]);
        }
        arrayButton(form, QStringLiteral("cmdOptions"), 4)->click();
    });
    ReportsMenu().mnuReportAudit_Click();
    // E&xit still records its index "4" in gReportOption while marking the dates "CANCEL".
    EXPECT_EQ(gReportOption, QStringLiteral("4"));
    EXPECT_EQ(gStartDate, QStringLiteral("CANCEL"));
}

// A date typed in a range's box that does not exist stops the dialog's buttons, refused naming the box
// and quoting what was typed; Cancel and Exit, which read no date, still close the dialog.
TEST_F(ReportsMenuTest, ARangeDateTypedThatDoesNotExistIsRefusedAndCancelStillCloses)
{
    // Focuses the box and types month, day and year as 02, 31, 2026, then registers the refusal
    // naming that box and quoting what was typed.
    const auto typeImpossible = [this](ui::DatePicker *box, const QString &name) {
        box->setFocus(Qt::TabFocusReason);
        keys::typeSections({"02", "31", "2026"});
        ui.expectMessage(QStringLiteral("%1: \"02/31/2026\" is not a date: that day is not in that month. Correct the "
                                        "day, month or year.")
                             .arg(name))
            .withIcon(ui::Icon::Exclamation);
    };
    db::CallLog::instance().clear();

    ui.onModal<frmDateEntry>([&](frmDateEntry &form) {
        typeImpossible(form.dtEnd.get(), QStringLiteral("End Date"));
        // A real mouse click is used so the refusal is raised through the button as a user would
        // meet it.
        QTest::mouseClick(arrayButton(form, QStringLiteral("cmdDate"), 0), Qt::LeftButton);
        // verify confirms the expected message was shown by that click before the test goes on.
        ui.verify();
        EXPECT_TRUE(form.isVisible()) << "refused: the dialog stays";
        // After the refusal, focus returns to the box holding the impossible date.
        EXPECT_EQ(QApplication::focusWidget(), form.dtEnd.get());
        // cmdDate element 1 reads no date, so it closes the dialog despite the bad entry.
        QTest::mouseClick(arrayButton(form, QStringLiteral("cmdDate"), 1), Qt::LeftButton);
    });
    ReportsMenu().mnuReportReadersFee_Click();
    EXPECT_EQ(gStartDate, QStringLiteral("CANCEL"));

    ui.onModal<frmDailyReport>([&](frmDailyReport &form) {
        // In the daily report dialog, dtpReportDate is the box the message calls "Start Date".
        typeImpossible(form.dtpReportDate.get(), QStringLiteral("Start Date"));
        QTest::mouseClick(arrayButton(form, QStringLiteral("cmdOptions"), 0), Qt::LeftButton);
        ui.verify();
        EXPECT_TRUE(form.isVisible());
        // E&xit, like Cancel, closes the dialog without reading the bad date.
        QTest::mouseClick(arrayButton(form, QStringLiteral("cmdOptions"), 4), Qt::LeftButton);
    });
    ReportsMenu().mnuReportAudit_Click();
    EXPECT_EQ(gStartDate, QStringLiteral("CANCEL"));
    // The log was cleared at the start, so this covers both dialogs.
    EXPECT_TRUE(db::CallLog::instance().calls().isEmpty()) << "no report ran";
}
