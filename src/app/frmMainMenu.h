// The program's main window: the group pane with its side-bar, the work area with the cash/charge panel
// and the alerts, the menu bar, the polling timers, the animated character and the status bar.
#pragma once

#include "app/ReportsMenu.h"
#include "app/SideBar.h"
#include "outpatient/PendingRequestAlert.h"
#include "platform/ui/Control.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FlatButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

class MainMenuTargets;
class PollScheduler;

namespace agent {
class AgentControl;
class Character;
} // namespace agent

class frmMainMenu
    : public ui::Form
    , public PendingRequestAlert
{
    Q_OBJECT

public:
    frmMainMenu();
    ~frmMainMenu() override;

    // The alerts other windows switch (they act only while the main window is loaded):
    // the ward-request list, while it closes, first suspends the alert (flashing off, button disabled),
    // then sets it from its own count of pending requests: on shows and enables the button, flashes it
    // and types the ticker; off stops and hides both.
    void suspendPendingAlert() override;
    void setPendingAlert(bool on) override;
    // The character that announces discharge notices; null while the window is not loaded.
    agent::Character *AgentCharacter() const { return m_character; }

    // Group pane and side-bar.
    ui::Control<QFrame> picMainMenu {this, "picMainMenu"};
    std::unique_ptr<ui::ControlArray<QPushButton>> cmdMainMenu;
    std::unique_ptr<ui::ControlArray<ui::FlatButton>> fltSubMenu;
    std::unique_ptr<ui::ControlArray<QLabel>> lblSubMenus;

    // Work area, cash/charge panel and alerts.
    ui::Control<QWidget> Picture1 {this, "Picture1"};
    ui::Control<QFrame> Frame2 {this, "Frame2"};
    ui::Control<QFrame> Shape1 {this, "Shape1"};
    ui::Control<ui::FlatButton> btnCashEntry {this, "btnCashEntry"};
    ui::Control<ui::FlatButton> btnChargeEntry {this, "btnChargeEntry"};
    ui::Control<ui::FlatButton> FlatBttn5 {this, "FlatBttn5"};
    ui::Control<ui::FlatButton> btnCommunication {this, "btnCommunication"};
    ui::Control<ui::FlatButton> btnDepositComm {this, "btnDepositComm"};
    ui::Control<QPushButton> cmdPrepaid {this, "cmdPrepaid"};
    ui::Control<QLineEdit> txtPrepaid {this, "txtPrepaid"};
    ui::Control<QLabel> Label1 {this, "Label1"};
    ui::Control<QLabel> Label2 {this, "Label2"};
    ui::Control<ui::StatusBar> StatusBar1 {this, "StatusBar1"};

    // Timers (the poll scheduler's, under their design names).
    ui::Control<QTimer> tmrChkPendingRequests {this, "tmrChkPendingRequests"};
    ui::Control<QTimer> tmrGetDischargeNotice {this, "tmrGetDischargeNotice"};
    ui::Control<QTimer> tmrPrepaid {this, "tmrPrepaid"};
    ui::Control<QTimer> tmrCheckDeposit {this, "tmrCheckDeposit"};
    ui::Control<QTimer> tmrPending {this, "tmrPending"};
    ui::Control<QTimer> tmrPendingButton {this, "tmrPendingButton"};
    ui::Control<QTimer> Timer1 {this, "Timer1"};
    ui::Control<QTimer> tmrPendingCaption {this, "tmrPendingCaption"};

    // Menu bar: sub-menus and items, by their control names.
    ui::Control<QMenu> mnuDataEntry {this, "mnuDataEntry"};
    ui::Control<QMenu> mnuRequest {this, "mnuRequest"};
    ui::Control<QAction> mnuAssessment {this, "mnuAssessment"};
    ui::Control<QMenu> mnuOutRequest {this, "mnuOutRequest"};
    ui::Control<QAction> mnuOPDCashEntry {this, "mnuOPDCashEntry"};
    ui::Control<QAction> mnuOPDChargeEntry {this, "mnuOPDChargeEntry"};
    ui::Control<QAction> mnuInRequest {this, "mnuInRequest"};
    ui::Control<QMenu> mnuResult {this, "mnuResult"};
    ui::Control<QAction> mnuResultEntry {this, "mnuResultEntry"};
    ui::Control<QAction> mnuResultEditing {this, "mnuResultEditing"};
    ui::Control<QAction> mnuResultCancellation {this, "mnuResultCancellation"};
    ui::Control<QMenu> mnuFileMaintenance {this, "mnuFileMaintenance"};
    ui::Control<QAction> mnuCancellation {this, "mnuCancellation"};
    ui::Control<QAction> mnuReprintChargeSlip {this, "mnuReprintChargeSlip"};
    ui::Control<QAction> mnuAssessmentStatus {this, "mnuAssessmentStatus"};
    ui::Control<QAction> mnuLedger {this, "mnuLedger"};
    ui::Control<QAction> mnuWalkIn {this, "mnuWalkIn"};
    ui::Control<QAction> mnuBuildFile {this, "mnuBuildFile"};
    ui::Control<QAction> mnuReceivableEntry {this, "mnuReceivableEntry"};
    ui::Control<QAction> mnuVerification {this, "mnuVerification"};
    ui::Control<QMenu> mnuReports {this, "mnuReports"};
    ui::Control<QAction> mnuReportAudit {this, "mnuReportAudit"};
    ui::Control<QAction> mnuAuditReport {this, "mnuAuditReport"};
    ui::Control<QMenu> mnuMonthlyReport {this, "mnuMonthlyReport"};
    ui::Control<QAction> mnuMonthlyByDate {this, "mnuMonthlyByDate"};
    ui::Control<QAction> mnuMonthlyByExam {this, "mnuMonthlyByExam"};
    ui::Control<QAction> mnuRequestingDoctorReport {this, "mnuRequestingDoctorReport"};
    ui::Control<QAction> mnuStatisticalReport {this, "mnuStatisticalReport"};
    ui::Control<QMenu> mnuDailyIncomeReport {this, "mnuDailyIncomeReport"};
    ui::Control<QAction> mnuDailyIncomeOPDIPD {this, "mnuDailyIncomeOPDIPD"};
    ui::Control<QAction> mnuDailyIncomeCashPatient {this, "mnuDailyIncomeCashPatient"};
    ui::Control<QAction> mnuCancelledProcedures {this, "mnuCancelledProcedures"};
    ui::Control<QAction> mnuReportReadersFee {this, "mnuReportReadersFee"};
    ui::Control<QMenu> mnuDoctorsCommision {this, "mnuDoctorsCommision"};
    ui::Control<QAction> mnuReportDoctorTD {this, "mnuReportDoctorTD"};
    ui::Control<QAction> mnuReportDoctorPD {this, "mnuReportDoctorPD"};
    ui::Control<QMenu> mnuReportCensus {this, "mnuReportCensus"};
    ui::Control<QAction> mnuReportCensusAllPatient {this, "mnuReportCensusAllPatient"};
    ui::Control<QAction> mnuReportCensusbyStation {this, "mnuReportCensusbyStation"};
    ui::Control<QAction> mnuNucExams {this, "mnuNucExams"};
    ui::Control<QMenu> mnuExit {this, "mnuExit"};
    ui::Control<QAction> mnuLogOff {this, "mnuLogOff"};
    ui::Control<QAction> mnuExitTalaga {this, "mnuExitTalaga"};

    // Group pane and side-bar.
    void cmdMainMenu_Click(int index);
    void fltSubMenu_Click(int index);
    void fltSubMenu_MouseMove(int index, int button, int shift, int x, int y);
    // Runs side-bar item `index` of the current group after its rights check.
    void RunSubMenu(int index);
    // The out-patient charge entry: a registered visit is chosen and, when its account allows it,
    // the out-patient request window opens for it.
    void OpenOPDChargeEntry();
    // The operator's own password, then the user rights window.
    void ShowUserSettings();

    // Cash/charge panel.
    void btnCashEntry_Click();
    void btnChargeEntry_Click();
    void FlatBttn5_Click();

    // Polling and alerts.
    void tmrChkPendingRequests_Timer();
    void tmrPending_Timer();
    void Timer1_Timer();
    void tmrGetDischargeNotice_Timer();
    void tmrPrepaid_Timer();
    void tmrCheckDeposit_Timer();
    void btnCommunication_Click();
    void Label1_DblClick();
    void Agent1_Click(const QString &characterId);
    void cmdPrepaid_Click();
    void btnDepositComm_Click();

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

    // Read by tests: the selected group, its first icon and the greeting decided at load.
    int CurrentGroup() const { return m_currentGroup; }
    int IconBase() const { return m_iconBase; }
    QString GreetingText() const { return m_greetingText; }

protected:
    void setupUi(QWidget *content) override;
    void Form_Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class MainMenuBar;
    // What a side-bar item runs once its right is granted, given the item's index in its group.
    using SideBarRun = std::function<void(frmMainMenu &window, int index)>;
    static const std::map<SideBarAction, SideBarRun> &sideBarActions();

    void buildGroupPane(QWidget *central);
    void buildWorkArea(QWidget *central);
    void buildPolls(QWidget *content);
    void layoutPanes();

    void BuildGroupButtons();
    void CreateGroupButtons(const QStringList &captions);
    void StackGroupButtons(int group);
    void BuildSubMenu();
    void LayoutSubMenu(const QStringList &captions);
    void SetSubMenuToolTips(const QStringList &toolTips);
    void CheckBirthday();

    // The rights check of the side-bar and the menu bar: true when granted or when there is no right to
    // check; otherwise "Access denied" is shown.
    bool granted(const QString &rightsId);
    // A menu item: its rights check, then its action.
    void menuItem(QAction *item, const std::function<void()> &action);
    // Runs an action with a side-bar button disabled until it returns.
    void withSubMenuDisabled(int index, const std::function<void()> &action);
    void reportAndContinue(const std::function<void()> &step);
    void openResultMaster(const QString &formMode);
    void openRequestMaster();
    void openListPatient(bool enableSearchKind);
    // Build File: the operator's administration department and Build File right, else "Access Denied!".
    void openBuildFile();
    void closeCashChargePanel();
    // The department password, then the window; "invalid Password." when it is refused.
    void departmentPasswordGate(const QString &window, const std::function<void()> &target);

    MainMenuTargets &targets() const;

    int m_currentGroup = 0;
    int m_iconBase = 1;
    QString m_greetingText;
    agent::AgentControl *m_agent = nullptr;
    agent::Character *m_character = nullptr;
    QPointer<PollScheduler> m_polls;
    ReportsMenu m_reports;
};
