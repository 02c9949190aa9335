// The main window's menu bar.
#include "app/MainMenuBar.h"

#include "app/frmMainMenu.h"
#include "platform/ui/Guard.h"

#include <QMainWindow>
#include <QMenuBar>

void MainMenuBar::build(frmMainMenu &window, QMainWindow *shell)
{
    QMenuBar *bar = shell->menuBar();
    auto submenu = [](ui::Control<QMenu> &control, QWidget *parent, const QString &caption) {
        auto *menu = control.bind(new QMenu(caption, parent));
        return menu;
    };
    frmMainMenu *w = &window;
    auto item = [w](ui::Control<QAction> &control, QMenu *menu, const QString &caption,
                    const std::function<void()> &action, QKeySequence shortcut = {}) {
        QAction *made = control.bind(new QAction(caption, menu));
        made->setShortcut(shortcut);
        menu->addAction(made);
        QObject::connect(made, &QAction::triggered, w,
                         ui::guarded(w, [w, made, action] { w->menuItem(made, action); }));
        return made;
    };

    QMenu *dataEntry = submenu(w->mnuDataEntry, bar, QStringLiteral("&Data Entry"));
    bar->addMenu(dataEntry);
    QMenu *request = submenu(w->mnuRequest, dataEntry, QStringLiteral("Re&quest Entry"));
    dataEntry->addMenu(request);
    item(w->mnuAssessment, request, QStringLiteral("&Assessment Entry"), [w] { w->mnuAssessment_Click(); });
    QMenu *outRequest = submenu(w->mnuOutRequest, request, QStringLiteral("&OutPatient Request Entry"));
    request->addMenu(outRequest);
    item(w->mnuOPDCashEntry, outRequest, QStringLiteral("&Cash Entry"), [w] { w->mnuOPDCashEntry_Click(); });
    item(w->mnuOPDChargeEntry, outRequest, QStringLiteral("C&hargeEntry"), [w] { w->mnuOPDChargeEntry_Click(); });
    item(
        w->mnuInRequest, request, QStringLiteral("&InPatient Request Entry"), [w] { w->mnuInRequest_Click(); },
        Qt::Key_F1);
    QMenu *result = submenu(w->mnuResult, dataEntry, QStringLiteral("Re&sult Entry"));
    dataEntry->addMenu(result);
    item(w->mnuResultEntry, result, QStringLiteral("Result &Entry"), [w] { w->mnuResultEntry_Click(); });
    item(w->mnuResultEditing, result, QStringLiteral("Result &Viewing/Editing"), [w] { w->mnuResultEditing_Click(); });
    item(w->mnuResultCancellation, result, QStringLiteral("Result &Cancellation"),
         [w] { w->mnuResultCancellation_Click(); });

    QMenu *maintenance = submenu(w->mnuFileMaintenance, bar, QStringLiteral("File &Maintenance"));
    bar->addMenu(maintenance);
    item(
        w->mnuCancellation, maintenance, QStringLiteral("Request &Cancellation"), [w] { w->mnuCancellation_Click(); },
        Qt::Key_F2);
    item(w->mnuReprintChargeSlip, maintenance, QStringLiteral("Re&Print ChargeSlip"),
         [w] { w->mnuReprintChargeSlip_Click(); });
    item(w->mnuAssessmentStatus, maintenance, QStringLiteral("Assessment &Status"),
         [w] { w->mnuAssessmentStatus_Click(); });
    item(
        w->mnuLedger, maintenance, QStringLiteral("Patient's &Ledger"), [w] { w->mnuLedger_Click(); }, Qt::Key_F3);
    item(w->mnuWalkIn, maintenance, QStringLiteral("&Walk-In MasterFile"), [w] { w->mnuWalkIn_Click(); });
    maintenance->addSeparator()->setObjectName(QStringLiteral("mnuSep"));
    // Created disabled, and nothing enables it.
    item(w->mnuBuildFile, maintenance, QStringLiteral("Build_File"), [w] {
        w->mnuBuildFile_Click();
    })->setEnabled(false);
    item(
        w->mnuReceivableEntry, maintenance, QStringLiteral("Receivable Entry"), [w] { w->mnuReceivableEntry_Click(); },
        Qt::Key_F4);
    maintenance->addSeparator()->setObjectName(QStringLiteral("mnuSep2"));
    item(
        w->mnuVerification, maintenance, QStringLiteral("OR/CHARGESLIP VERIFICATION"),
        [w] { w->mnuVerification_Click(); }, Qt::Key_F5);

    QMenu *reports = submenu(w->mnuReports, bar, QStringLiteral("&Reports"));
    bar->addMenu(reports);
    item(w->mnuReportAudit, reports, QStringLiteral("Audit Report"), [w] { w->m_reports.mnuReportAudit_Click(); });
    item(w->mnuAuditReport, reports, QStringLiteral("&Transaction Report"),
         [w] { w->m_reports.mnuAuditReport_Click(); });
    QMenu *monthly = submenu(w->mnuMonthlyReport, reports, QStringLiteral("&Monthly Report"));
    reports->addMenu(monthly);
    item(w->mnuMonthlyByDate, monthly, QStringLiteral("Sorted by Transaction &Date"),
         [w] { w->m_reports.mnuMonthlyByDate_Click(); });
    item(w->mnuMonthlyByExam, monthly, QStringLiteral("Grouped by E&xam"),
         [w] { w->m_reports.mnuMonthlyByExam_Click(); });
    item(w->mnuRequestingDoctorReport, monthly, QStringLiteral("Re&questing Doctor Report"),
         [w] { w->m_reports.mnuRequestingDoctorReport_Click(); });
    item(w->mnuStatisticalReport, reports, QStringLiteral("S&tatistical Report"),
         [w] { w->m_reports.mnuStatisticalReport_Click(); });
    QMenu *dailyIncome = submenu(w->mnuDailyIncomeReport, reports, QStringLiteral("Daily &Income Report"));
    reports->addMenu(dailyIncome);
    item(w->mnuDailyIncomeOPDIPD, dailyIncome, QStringLiteral("In/Out Patient Charge"),
         [w] { w->m_reports.mnuDailyIncomeOPDIPD_Click(); });
    item(w->mnuDailyIncomeCashPatient, dailyIncome, QStringLiteral("Cash Patients"),
         [w] { w->m_reports.mnuDailyIncomeCashPatient_Click(); });
    item(w->mnuCancelledProcedures, reports, QStringLiteral("&Cancelled Procedures Report"),
         [w] { w->m_reports.mnuCancelledProcedures_Click(); });
    item(w->mnuReportReadersFee, reports, QStringLiteral("Readers Fee Report"),
         [w] { w->m_reports.mnuReportReadersFee_Click(); });
    QMenu *commission = submenu(w->mnuDoctorsCommision, reports, QStringLiteral("Doctor's Commision Report"));
    reports->addMenu(commission);
    item(w->mnuReportDoctorTD, commission, QStringLiteral("Based on Transaction Date"),
         [w] { w->m_reports.mnuReportDoctorTD_Click(); });
    item(w->mnuReportDoctorPD, commission, QStringLiteral("Based on Payment Date"),
         [w] { w->m_reports.mnuReportDoctorPD_Click(); });
    QMenu *census = submenu(w->mnuReportCensus, reports, QStringLiteral("Census Report"));
    reports->addMenu(census);
    item(w->mnuReportCensusAllPatient, census, QStringLiteral("All Patient Census"),
         [w] { w->m_reports.mnuReportCensusAllPatient_Click(); });
    item(w->mnuReportCensusbyStation, census, QStringLiteral("Census by Station"),
         [w] { w->m_reports.mnuReportCensusbyStation_Click(); });
    item(w->mnuNucExams, reports, QStringLiteral("Nuclear &Procedures"), [w] { w->m_reports.mnuNucExams_Click(); });

    QMenu *exit = submenu(w->mnuExit, bar, QStringLiteral("E&xit Program"));
    bar->addMenu(exit);
    item(w->mnuLogOff, exit, QStringLiteral("Change Active &User"), [w] { w->mnuLogOff_Click(); });
    item(w->mnuExitTalaga, exit, QStringLiteral("Quit Application"), [w] { w->mnuExitTalaga_Click(); });
}
