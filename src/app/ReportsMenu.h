// The department's report items: the handlers of the "&Reports" menu and the side-bar's report
// items. Each asks for its dates (or takes today), keeps the range in gStartDate and gEndDate,
// opens its template with its values in order and shows it in the viewer. Rights are checked by
// the caller (menu bar and side-bar) before a handler runs.
#pragma once

#include <QObject>
#include <QString>

class ReportsMenu : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Menu bar items.
    void mnuReportAudit_Click();
    void mnuAuditReport_Click();
    void mnuMonthlyByDate_Click();
    void mnuMonthlyByExam_Click();
    void mnuRequestingDoctorReport_Click();
    void mnuStatisticalReport_Click();
    void mnuDailyIncomeOPDIPD_Click();
    void mnuDailyIncomeCashPatient_Click();
    void mnuCancelledProcedures_Click();
    void mnuReportReadersFee_Click();
    void mnuReportDoctorTD_Click();
    void mnuReportDoctorPD_Click();
    void mnuReportCensusAllPatient_Click();
    void mnuReportCensusbyStation_Click();
    void mnuNucExams_Click();

    // Side-bar items of the reports group ("Monthly Report" and "Daily Income Report" pop up the
    // menus whose items are the handlers above).
    void transactionReport();
    void statisticalReport();
    void cancelledProcedures();
    void nuclearExams();

Q_SIGNALS:
    // A daily income item has ended, with or without a report: the main window enables its group pane.
    void dailyIncomeFinished();

private:
    // frmReportDate: false when it was cancelled; otherwise gStartDate and gEndDate hold its dates.
    bool askDateRange();
    void dailyIncome(const QString &kind);
};
