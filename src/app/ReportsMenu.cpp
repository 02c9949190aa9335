// The department's report items: dialogs, values in each template's order, the viewer.
#include "app/ReportsMenu.h"

#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "core/frmDailyReport.h"
#include "core/frmDateEntry.h"
#include "core/frmReportDate.h"
#include "platform/clock/Clock.h"
#include "platform/db/Connection.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/ModalRunner.h"
#include "platform/value/Format.h"

namespace {

// The handlers here treat gStartDate equal to this text as a cancelled dialog; frmDailyReport and
// frmDateEntry report cancellation only through it, not through a return value.
const QString Cancelled = QStringLiteral("CANCEL");

// A date text of a dialog re-formatted "mm/dd/yyyy"; a text that is no date stays as it is.
QString asMmDdYyyy(const QString &text)
{
    // parseDateTime gives an empty optional for a text it cannot read, so the cancel text or a
    // blank passes through unchanged, while a parsed date comes back as its date alone in
    // mm/dd/yyyy, with any time part dropped.
    const std::optional<QDateTime> when = format::parseDateTime(text);
    return when ? format::mmddyyyy(when->date()) : text;
}

// frmDateEntry leaves its range in gStartDate and gEndDate, so a true result means the caller
// builds its values straight from those globals.
bool askDateEntry()
{
    ui::showModal(ui::DefaultInstance<frmDateEntry>());
    return gStartDate != Cancelled;
}

QString employeeName()
{
    // With no session the name is an empty text, so the commission templates still receive a value
    // in that position and the rest keep their order.
    return gSession ? gSession->employeename() : QString();
}

// Most items go through here with ShowReport(false, caption, false); the census items open and
// show their templates themselves because they run a procedure first.
void openAndShow(const QString &file, const QString &database, const QList<Value> &values, const QString &caption)
{
    OpenReportFile(ReportPath(file), database, values);
    ShowReport(false, caption, false);
}

} // namespace

bool ReportsMenu::askDateRange()
{
    frmReportDate &dialog = ui::DefaultInstance<frmReportDate>();
    ui::showModal(dialog);
    // On cancel the globals are left untouched and keep whatever range an earlier item stored.
    if (dialog.Cancel) {
        return false;
    }
    // The globals are written only after the dialog is confirmed, so a cancelled dialog never
    // half-updates the range.
    gStartDate = dialog.startdate;
    gEndDate = dialog.enddate;
    return true;
}

void ReportsMenu::mnuReportAudit_Click()
{
    // frmDailyReport fills gStartDate, gEndDate and gReportOption itself; gReportOption becomes
    // the template's third value.
    ui::showModal(ui::DefaultInstance<frmDailyReport>());
    if (gStartDate == Cancelled) {
        return;
    }
    // Only this item re-formats its dates before passing them; the others pass the globals as the
    // dialogs left them.
    openAndShow(QStringLiteral("NuclearMonthlyReport.RPT"), QStringLiteral("NUCLEAR"),
                {asMmDdYyyy(gStartDate), asMmDdYyyy(gEndDate), gReportOption, gAddress1},
                QStringLiteral("Transaction Report"));
}

void ReportsMenu::mnuAuditReport_Click()
{
    if (!askDateRange()) {
        return;
    }
    // The template takes start, end, hospital name, address: the side-bar's order.
    openAndShow(QStringLiteral("NuclearTrans.RPT"), QStringLiteral("Nuclear"),
                {gStartDate, gEndDate, gCompany, gAddress1}, QStringLiteral("Nuclear Transaction Report"));
}

// The monthly and requesting-doctor items differ only in template and caption; each passes just
// the start and end date.
void ReportsMenu::mnuMonthlyByDate_Click()
{
    if (askDateRange()) {
        openAndShow(QStringLiteral("NucMonthlyReport.RPT"), QStringLiteral("NUCLEAR"), {gStartDate, gEndDate},
                    QStringLiteral("Monthly Performance Report"));
    }
}

void ReportsMenu::mnuMonthlyByExam_Click()
{
    if (askDateRange()) {
        openAndShow(QStringLiteral("NucMonthlyReportPerExam.RPT"), QStringLiteral("NUCLEAR"), {gStartDate, gEndDate},
                    QStringLiteral("Monthly Performance Report"));
    }
}

void ReportsMenu::mnuRequestingDoctorReport_Click()
{
    if (askDateRange()) {
        openAndShow(QStringLiteral("NucRequestingDoctorreport.RPT"), QStringLiteral("NUCLEAR"), {gStartDate, gEndDate},
                    QStringLiteral("Requesting Doctor Report"));
    }
}

void ReportsMenu::mnuStatisticalReport_Click()
{
    statisticalReport();
}

void ReportsMenu::mnuDailyIncomeOPDIPD_Click()
{
    dailyIncome(QStringLiteral("A"));
}

void ReportsMenu::mnuDailyIncomeCashPatient_Click()
{
    dailyIncome(QStringLiteral("B"));
}

void ReportsMenu::dailyIncome(const QString &kind)
{
    // The group pane comes back however the item ends.
    struct Finish
    {
        ReportsMenu *menu;
        // The destructor emits on every way out of dailyIncome, the cancel return included, so the
        // main window's group pane is enabled again either way.
        ~Finish() { Q_EMIT menu->dailyIncomeFinished(); }
    } finish {this};

    // One date: the end picker and its label are hidden for this opening.
    frmReportDate &dialog = ui::DefaultInstance<frmReportDate>();
    dialog.dtEnd->setVisible(false);
    dialog.Label2->setVisible(false);
    ui::showModal(dialog);
    if (dialog.Cancel) {
        return;
    }
    // Only the start date is read, and it is not stored in gStartDate; the values are the kind
    // ("A" from the OPD/IPD item, "B" from the cash patient item) and then the date.
    const QString date = dialog.startdate;
    openAndShow(QStringLiteral("NucDailyIncomeReport.RPT"), QStringLiteral("NUCLEAR"), {kind, date},
                QStringLiteral("Daily Income Report"));
}

void ReportsMenu::mnuCancelledProcedures_Click()
{
    cancelledProcedures();
}

void ReportsMenu::mnuReportReadersFee_Click()
{
    if (askDateEntry()) {
        openAndShow(QStringLiteral("ReaderReport.RPT"), QStringLiteral("NUCLEAR"),
                    {gCompany, gAddress1, gStartDate, gEndDate}, QStringLiteral("Reader Report"));
    }
}

void ReportsMenu::mnuReportDoctorTD_Click()
{
    if (askDateEntry()) {
        // This template takes the employee name fourth, between revenue id and dates, while the
        // paid report below takes it last.
        openAndShow(QStringLiteral("DoctorsCommisionReport.RPT"), QStringLiteral("CARDIO"),
                    {gCompany, gAddress1, gRevenueID, employeeName(), gStartDate, gEndDate},
                    QStringLiteral("Reader Report"));
    }
}

void ReportsMenu::mnuReportDoctorPD_Click()
{
    if (askDateEntry()) {
        openAndShow(QStringLiteral("DoctorsCommisionPaid.RPT"), QStringLiteral("CARDIO"),
                    {gStartDate, gEndDate, gRevenueID, gCompany, gAddress1, employeeName()},
                    QStringLiteral("Reader Report"));
    }
}

void ReportsMenu::mnuReportCensusAllPatient_Click()
{
    // The same yyyymmdd text goes to the procedure and as the template's only value; the
    // procedure's second argument is an empty text.
    const QString today = format::yyyymmdd(platform::today());
    // The procedure runs on gConnection before the template is opened against Patient_Data.
    gConnection->call(QStringLiteral("Patient_Data..sp_adm_censusallpatient"), {today, QString()});
    OpenReportFile(ReportPath(QStringLiteral("GrandCensus_ZEL.RPT")), QStringLiteral("Patient_Data"), {today});
    // This is the only item that passes true as ShowReport's first argument.
    ShowReport(true, QStringLiteral("Census By Station"), false);
}

void ReportsMenu::mnuReportCensusbyStation_Click()
{
    const QDate today = platform::today();
    // The operator's own connection is used when a session with one exists; with no session, or
    // one without a connection, the global connection is used.
    const std::shared_ptr<db::Connection> operatorConnection
        = gSession && gSession->sqlconnection() ? gSession->sqlconnection() : gConnection;
    operatorConnection->call(QStringLiteral("PATIENT_DATA..sp_adm_censusbystation"),
                             {format::yyyymmdd(today), QString()});
    // The procedure and the Summary subreport get today as yyyymmdd, while the main template gets
    // it as mm/dd/yyyy.
    OpenReportFile(ReportPath(QStringLiteral("CensusByStation_Zel.RPT")), QStringLiteral("PATIENT_DATA"),
                   {format::mmddyyyy(today)});
    OpenSubreportFile(QStringLiteral("Summary"), {QStringLiteral("PATIENT_DATA"), format::yyyymmdd(today)});
    ShowReport(false, QStringLiteral("Census by Station"), false);
}

void ReportsMenu::mnuNucExams_Click()
{
    // There is no dialog and no values; the template is read from BUILD_FILE.
    openAndShow(QStringLiteral("NucExams.RPT"), QStringLiteral("BUILD_FILE"), {},
                QStringLiteral("List of Nuclear Procedures"));
}

void ReportsMenu::transactionReport()
{
    if (askDateRange()) {
        openAndShow(QStringLiteral("NuclearTrans.RPT"), QStringLiteral("NUCLEAR"),
                    {gStartDate, gEndDate, gCompany, gAddress1}, QStringLiteral("Nuclear Transaction Report"));
    }
}

void ReportsMenu::statisticalReport()
{
    if (askDateRange()) {
        openAndShow(QStringLiteral("NucStatisticalReport.RPT"), QStringLiteral("NUCLEAR"), {gStartDate, gEndDate},
                    QStringLiteral("Statistical Report"));
    }
}

void ReportsMenu::cancelledProcedures()
{
    if (askDateRange()) {
        openAndShow(QStringLiteral("NucCancelledProcedures.RPT"), QStringLiteral("NUCLEAR"), {gStartDate, gEndDate},
                    QStringLiteral("Report on Cancelled Procedures"));
    }
}

void ReportsMenu::nuclearExams()
{
    // The side-bar item opens the same template as mnuNucExams_Click, here against NUCLEAR.
    openAndShow(QStringLiteral("NucExams.RPT"), QStringLiteral("NUCLEAR"), {},
                QStringLiteral("List of Nuclear Procedures"));
}
