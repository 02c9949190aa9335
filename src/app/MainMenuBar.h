// The main window's menu bar: its menus and items under their control names and captions, and the
// items' handlers, each item checked against its right (the side-bar's) before it runs. The main window
// derives from it, so the items are controls of the window.
#pragma once

#include "platform/ui/Control.h"

#include <QAction>
#include <QMenu>
#include <functional>

class QMainWindow;
class ReportsMenu;

namespace ui {
class Form;
} // namespace ui

class MainMenuBar
{
    // First: the controls below are the window's.
    ui::Form &m_window;

public:
    // The window, its report items' handlers, and the cash/charge panel's two entries, which
    // "&Cash Entry" and "C&hargeEntry" run as a click on the panel's buttons would.
    MainMenuBar(ui::Form &window, ReportsMenu &reports, std::function<void()> cashEntry,
                std::function<void()> chargeEntry);

    // Menu bar: sub-menus and items, by their control names.
    ui::Control<QMenu> mnuDataEntry {&m_window, "mnuDataEntry"};
    ui::Control<QMenu> mnuRequest {&m_window, "mnuRequest"};
    ui::Control<QAction> mnuAssessment {&m_window, "mnuAssessment"};
    ui::Control<QMenu> mnuOutRequest {&m_window, "mnuOutRequest"};
    ui::Control<QAction> mnuOPDCashEntry {&m_window, "mnuOPDCashEntry"};
    ui::Control<QAction> mnuOPDChargeEntry {&m_window, "mnuOPDChargeEntry"};
    ui::Control<QAction> mnuInRequest {&m_window, "mnuInRequest"};
    ui::Control<QMenu> mnuResult {&m_window, "mnuResult"};
    ui::Control<QAction> mnuResultEntry {&m_window, "mnuResultEntry"};
    ui::Control<QAction> mnuResultEditing {&m_window, "mnuResultEditing"};
    ui::Control<QAction> mnuResultCancellation {&m_window, "mnuResultCancellation"};
    ui::Control<QMenu> mnuFileMaintenance {&m_window, "mnuFileMaintenance"};
    ui::Control<QAction> mnuCancellation {&m_window, "mnuCancellation"};
    ui::Control<QAction> mnuReprintChargeSlip {&m_window, "mnuReprintChargeSlip"};
    ui::Control<QAction> mnuAssessmentStatus {&m_window, "mnuAssessmentStatus"};
    ui::Control<QAction> mnuLedger {&m_window, "mnuLedger"};
    ui::Control<QAction> mnuWalkIn {&m_window, "mnuWalkIn"};
    ui::Control<QAction> mnuBuildFile {&m_window, "mnuBuildFile"};
    ui::Control<QAction> mnuReceivableEntry {&m_window, "mnuReceivableEntry"};
    ui::Control<QAction> mnuVerification {&m_window, "mnuVerification"};
    ui::Control<QMenu> mnuReports {&m_window, "mnuReports"};
    ui::Control<QAction> mnuReportAudit {&m_window, "mnuReportAudit"};
    ui::Control<QAction> mnuAuditReport {&m_window, "mnuAuditReport"};
    ui::Control<QMenu> mnuMonthlyReport {&m_window, "mnuMonthlyReport"};
    ui::Control<QAction> mnuMonthlyByDate {&m_window, "mnuMonthlyByDate"};
    ui::Control<QAction> mnuMonthlyByExam {&m_window, "mnuMonthlyByExam"};
    ui::Control<QAction> mnuRequestingDoctorReport {&m_window, "mnuRequestingDoctorReport"};
    ui::Control<QAction> mnuStatisticalReport {&m_window, "mnuStatisticalReport"};
    ui::Control<QMenu> mnuDailyIncomeReport {&m_window, "mnuDailyIncomeReport"};
    ui::Control<QAction> mnuDailyIncomeOPDIPD {&m_window, "mnuDailyIncomeOPDIPD"};
    ui::Control<QAction> mnuDailyIncomeCashPatient {&m_window, "mnuDailyIncomeCashPatient"};
    ui::Control<QAction> mnuCancelledProcedures {&m_window, "mnuCancelledProcedures"};
    ui::Control<QAction> mnuReportReadersFee {&m_window, "mnuReportReadersFee"};
    ui::Control<QMenu> mnuDoctorsCommision {&m_window, "mnuDoctorsCommision"};
    ui::Control<QAction> mnuReportDoctorTD {&m_window, "mnuReportDoctorTD"};
    ui::Control<QAction> mnuReportDoctorPD {&m_window, "mnuReportDoctorPD"};
    ui::Control<QMenu> mnuReportCensus {&m_window, "mnuReportCensus"};
    ui::Control<QAction> mnuReportCensusAllPatient {&m_window, "mnuReportCensusAllPatient"};
    ui::Control<QAction> mnuReportCensusbyStation {&m_window, "mnuReportCensusbyStation"};
    ui::Control<QAction> mnuNucExams {&m_window, "mnuNucExams"};
    ui::Control<QMenu> mnuExit {&m_window, "mnuExit"};
    ui::Control<QAction> mnuLogOff {&m_window, "mnuLogOff"};
    ui::Control<QAction> mnuExitTalaga {&m_window, "mnuExitTalaga"};

    // Menu bar items with their own handlers (the report items run the Reports menu's handlers).
    void mnuAssessment_Click();
    void mnuOPDCashEntry_Click();
    void mnuOPDChargeEntry_Click();
    void mnuInRequest_Click();
    void mnuResultEntry_Click();
    void mnuResultEditing_Click();
    void mnuResultCancellation_Click();
    void mnuCancellation_Click();
    void mnuReprintChargeSlip_Click();
    void mnuAssessmentStatus_Click();
    void mnuLedger_Click();
    void mnuWalkIn_Click();
    void mnuBuildFile_Click();
    void mnuReceivableEntry_Click();
    void mnuVerification_Click();
    // "Change Active &User": log-off and a new sign-in.
    void mnuLogOff_Click();
    // "Quit Application": unloads the main window at once; the program then ends.
    void mnuExitTalaga_Click();

protected:
    // Builds the menu bar of the window's frame and wires every item to its handler.
    void buildMenuBar(QMainWindow *shell);

private:
    // A menu item: its rights check, then its action.
    void menuItem(QAction *item, const std::function<void()> &action);

    ReportsMenu &m_menuReports;
    std::function<void()> m_cashEntry;
    std::function<void()> m_chargeEntry;
};
