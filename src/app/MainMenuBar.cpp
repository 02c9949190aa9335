// The main window's menu bar.
#include "app/MainMenuBar.h"

#include "app/Main.h"
#include "app/MenuRights.h"
#include "app/ReportsMenu.h"
#include "app/WindowOpenings.h"
#include "core/RightsGate.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Guard.h"

#include <QMainWindow>
#include <QMenuBar>

// The constructor only stores the window, the reports handler and the two entries. No menu exists
// until buildMenuBar runs, and the window and the reports object must outlive this object.
MainMenuBar::MainMenuBar(ui::Form &window, ReportsMenu &reports, std::function<void()> cashEntry,
                         std::function<void()> chargeEntry)
    : m_window(window)
    , m_menuReports(reports)
    , m_cashEntry(std::move(cashEntry))
    , m_chargeEntry(std::move(chargeEntry))
{ }

void MainMenuBar::buildMenuBar(QMainWindow *shell)
{
    // QMainWindow::menuBar creates an empty bar when the frame has none, so the menus are added to
    // that bar.
    QMenuBar *bar = shell->menuBar();
    // submenu binds the new menu to its control and gives it the Qt parent passed in, which then
    // owns it: the bar for a top menu, the enclosing menu for a nested one.
    auto submenu = [](ui::Control<QMenu> &control, QWidget *parent, const QString &caption) {
        auto *menu = control.bind(new QMenu(caption, parent));
        return menu;
    };
    // Every handler lambda captures this object as w, so the object must live as long as the
    // window's actions can fire.
    MainMenuBar *w = this;
    // item binds a new action to its control, adds it to the menu and connects its trigger to
    // menuItem, so every click passes the rights check before its action runs. An empty default
    // shortcut leaves the item without one.
    auto item = [w](ui::Control<QAction> &control, QMenu *menu, const QString &caption,
                    const std::function<void()> &action, QKeySequence shortcut = {}) {
        QAction *made = control.bind(new QAction(caption, menu));
        made->setShortcut(shortcut);
        menu->addAction(made);
        // The window is the connection's context object, so the connection is dropped when the
        // window is destroyed. ui::guarded wraps the call before it runs.
        QObject::connect(made, &QAction::triggered, &w->m_window,
                         ui::guarded(&w->m_window, [w, made, action] { w->menuItem(made, action); }));
        return made;
    };

    // Menus and items appear in the order they are added here: Data Entry, File Maintenance,
    // Reports, then Exit on the bar.
    QMenu *dataEntry = submenu(w->mnuDataEntry, bar, QStringLiteral("&Data Entry"));
    bar->addMenu(dataEntry);
    QMenu *request = submenu(w->mnuRequest, dataEntry, QStringLiteral("Re&quest Entry"));
    dataEntry->addMenu(request);
    item(w->mnuAssessment, request, QStringLiteral("&Assessment Entry"), [w] { w->mnuAssessment_Click(); });
    QMenu *outRequest = submenu(w->mnuOutRequest, request, QStringLiteral("&OutPatient Request Entry"));
    request->addMenu(outRequest);
    item(w->mnuOPDCashEntry, outRequest, QStringLiteral("&Cash Entry"), [w] { w->mnuOPDCashEntry_Click(); });
    item(w->mnuOPDChargeEntry, outRequest, QStringLiteral("C&hargeEntry"), [w] { w->mnuOPDChargeEntry_Click(); });
    // Function keys go to the most used items: F1 here, then F2 to F5 on Request Cancellation,
    // Patient's Ledger, Receivable Entry and the verification.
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
    // The remaining maintenance items open their window through WindowOpenings::open with the
    // window's name and its target member.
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
    // F5 opens the read-only inquiry on an official receipt or charge-slip number.
    item(
        w->mnuVerification, maintenance, QStringLiteral("OR/CHARGESLIP VERIFICATION"),
        [w] { w->mnuVerification_Click(); }, Qt::Key_F5);

    QMenu *reports = submenu(w->mnuReports, bar, QStringLiteral("&Reports"));
    bar->addMenu(reports);
    // Report items call the handlers of m_menuReports directly rather than handlers of this class.
    // They still go through item, so each report is rights-checked like every other item.
    item(w->mnuReportAudit, reports, QStringLiteral("Audit Report"), [w] { w->m_menuReports.mnuReportAudit_Click(); });
    item(w->mnuAuditReport, reports, QStringLiteral("&Transaction Report"),
         [w] { w->m_menuReports.mnuAuditReport_Click(); });
    QMenu *monthly = submenu(w->mnuMonthlyReport, reports, QStringLiteral("&Monthly Report"));
    reports->addMenu(monthly);
    item(w->mnuMonthlyByDate, monthly, QStringLiteral("Sorted by Transaction &Date"),
         [w] { w->m_menuReports.mnuMonthlyByDate_Click(); });
    item(w->mnuMonthlyByExam, monthly, QStringLiteral("Grouped by E&xam"),
         [w] { w->m_menuReports.mnuMonthlyByExam_Click(); });
    item(w->mnuRequestingDoctorReport, monthly, QStringLiteral("Re&questing Doctor Report"),
         [w] { w->m_menuReports.mnuRequestingDoctorReport_Click(); });
    item(w->mnuStatisticalReport, reports, QStringLiteral("S&tatistical Report"),
         [w] { w->m_menuReports.mnuStatisticalReport_Click(); });
    QMenu *dailyIncome = submenu(w->mnuDailyIncomeReport, reports, QStringLiteral("Daily &Income Report"));
    reports->addMenu(dailyIncome);
    item(w->mnuDailyIncomeOPDIPD, dailyIncome, QStringLiteral("In/Out Patient Charge"),
         [w] { w->m_menuReports.mnuDailyIncomeOPDIPD_Click(); });
    item(w->mnuDailyIncomeCashPatient, dailyIncome, QStringLiteral("Cash Patients"),
         [w] { w->m_menuReports.mnuDailyIncomeCashPatient_Click(); });
    item(w->mnuCancelledProcedures, reports, QStringLiteral("&Cancelled Procedures Report"),
         [w] { w->m_menuReports.mnuCancelledProcedures_Click(); });
    item(w->mnuReportReadersFee, reports, QStringLiteral("Readers Fee Report"),
         [w] { w->m_menuReports.mnuReportReadersFee_Click(); });
    QMenu *commission = submenu(w->mnuDoctorsCommision, reports, QStringLiteral("Doctor's Commision Report"));
    reports->addMenu(commission);
    item(w->mnuReportDoctorTD, commission, QStringLiteral("Based on Transaction Date"),
         [w] { w->m_menuReports.mnuReportDoctorTD_Click(); });
    item(w->mnuReportDoctorPD, commission, QStringLiteral("Based on Payment Date"),
         [w] { w->m_menuReports.mnuReportDoctorPD_Click(); });
    QMenu *census = submenu(w->mnuReportCensus, reports, QStringLiteral("Census Report"));
    reports->addMenu(census);
    item(w->mnuReportCensusAllPatient, census, QStringLiteral("All Patient Census"),
         [w] { w->m_menuReports.mnuReportCensusAllPatient_Click(); });
    item(w->mnuReportCensusbyStation, census, QStringLiteral("Census by Station"),
         [w] { w->m_menuReports.mnuReportCensusbyStation_Click(); });
    item(w->mnuNucExams, reports, QStringLiteral("Nuclear &Procedures"), [w] { w->m_menuReports.mnuNucExams_Click(); });

    // The Exit menu holds two items: changing the user, which signs in again, and quitting.
    QMenu *exit = submenu(w->mnuExit, bar, QStringLiteral("E&xit Program"));
    bar->addMenu(exit);
    item(w->mnuLogOff, exit, QStringLiteral("Change Active &User"), [w] { w->mnuLogOff_Click(); });
    item(w->mnuExitTalaga, exit, QStringLiteral("Quit Application"), [w] { w->mnuExitTalaga_Click(); });
}

void MainMenuBar::menuItem(QAction *item, const std::function<void()> &action)
{
    // The right is looked up from the triggering action's object name. When RightsGate refuses,
    // the action is skipped here without running anything.
    if (RightsGate::admits(MenuRights::rightsId(item->objectName()))) {
        action();
    }
}

void MainMenuBar::mnuAssessment_Click()
{
    WindowOpenings::open("frmAssessment", &MainMenuTargets::frmAssessment);
}

void MainMenuBar::mnuOPDCashEntry_Click()
{
    // Runs the cash entry given at construction, the same one the panel runs, so the menu and the
    // panel share a single path.
    m_cashEntry();
}

void MainMenuBar::mnuOPDChargeEntry_Click()
{
    m_chargeEntry();
}

void MainMenuBar::mnuInRequest_Click()
{
    // The in-patient request entry goes through WindowOpenings::openListPatient with false.
    WindowOpenings::openListPatient(false);
}

void MainMenuBar::mnuResultEntry_Click()
{
    WindowOpenings::openRequestMaster();
}

void MainMenuBar::mnuResultEditing_Click()
{
    // The same result window serves two items: "R" for viewing and editing, and "C" (below) for
    // cancellation.
    WindowOpenings::openResultMaster(QStringLiteral("R"));
}

void MainMenuBar::mnuResultCancellation_Click()
{
    WindowOpenings::openResultMaster(QStringLiteral("C"));
}

void MainMenuBar::mnuCancellation_Click()
{
    WindowOpenings::open("frmCancelRequest", &MainMenuTargets::frmCancelRequest);
}

void MainMenuBar::mnuReprintChargeSlip_Click()
{
    WindowOpenings::open("frmRePrint", &MainMenuTargets::frmRePrint);
}

void MainMenuBar::mnuAssessmentStatus_Click()
{
    WindowOpenings::open("frmAssessmentStatus", &MainMenuTargets::frmAssessmentStatus);
}

void MainMenuBar::mnuLedger_Click()
{
    WindowOpenings::open("frmPatientLedger", &MainMenuTargets::frmPatientLedger);
}

void MainMenuBar::mnuWalkIn_Click()
{
    WindowOpenings::open("frmWalkInMaster", &MainMenuTargets::frmWalkInMaster);
}

void MainMenuBar::mnuBuildFile_Click()
{
    // Unlike the plain open calls, this one goes through the department password gate. The
    // build-file item is created disabled, so the menu never reaches this handler.
    WindowOpenings::departmentPasswordGate("frmNuclearChargesBuildFile", &MainMenuTargets::frmNuclearChargesBuildFile);
}

void MainMenuBar::mnuReceivableEntry_Click()
{
    // The receivable entry also goes through the department password gate before its window opens.
    WindowOpenings::departmentPasswordGate("frmReceivableSearch", &MainMenuTargets::frmReceivableSearch);
}

void MainMenuBar::mnuVerification_Click()
{
    // Opens the receipt and charge-slip inquiry by name through WindowOpenings::open, as the other
    // maintenance windows do.
    WindowOpenings::open("frmVerification", &MainMenuTargets::frmVerification);
}

void MainMenuBar::mnuLogOff_Click()
{
    // LogOff's answer is dropped. When a window refuses to close, the user stays signed in, with
    // every window that refused still open.
    LogOff();
}

// Unlike LogOff, this leaves the log-off flag unset. Once the main window has gone, RunProgram
// closes the operator's connection and returns ExitNormal instead of starting a new sign-in.
void MainMenuBar::mnuExitTalaga_Click()
{
    // Other windows still open ask their exit questions first; a refusal keeps the program running.
    ui::FormRegistry::unloadAll();
}
