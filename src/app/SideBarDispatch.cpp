// The side-bar's dispatch.
#include "app/SideBarDispatch.h"

#include "app/MainMenuBar.h"
#include "app/MainWindowPictures.h"
#include "app/ReportsMenu.h"
#include "app/WindowOpenings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PopupMenu.h"

#include <map>

namespace {

using SideBarRun = std::function<void(SideBarHost &window, int index)>;

// The table is a function-local static built on the first run() and reused after; opens and
// opensDisabled are factories whose returned runs capture the class name and target member by
// value.
const std::map<SideBarAction, SideBarRun> &actions()
{
    // A window of the targets table (by its class name), shown as it is.
    const auto opens = [](const char *name, std::function<void()> MainMenuTargets::*target) -> SideBarRun {
        // The host and index are ignored; the window opens with no change to the side-bar.
        return [name, target](SideBarHost &, int) {
            WindowOpenings::open(name, target);
        };
    };
    // The same, with the item's button disabled until the window closes.
    const auto opensDisabled = [](const char *name, std::function<void()> MainMenuTargets::*target) -> SideBarRun {
        return [name, target](SideBarHost &window, int index) {
            // The inner lambda captures name and target by reference; it runs inside this
            // withSubMenuDisabled call, while both are still alive.
            window.withSubMenuDisabled(index, [&] { WindowOpenings::open(name, target); });
        };
    };
    using A = SideBarAction;
    using W = SideBarHost;
    static const std::map<SideBarAction, SideBarRun> table {
        {A::Assessment,
         [opensDisabled](W &window, int index) {
             // The FormPointer lives until this lambda ends, so it spans the whole disabled
             // opening of frmAssessment.
             mainwindow::FormPointer hourglass(window.pointerWindow(), Qt::WaitCursor);
             // This builds the disabling run and calls it at once with the same host and index.
             opensDisabled("frmAssessment", &MainMenuTargets::frmAssessment)(window, index);
         }},
        {A::ChargeEntry,
         [](W &window, int) {
             // Charge Entry opens no window here; it only shows the host's cash/charge panel.
             window.showCashChargePanel();
         }},
        {A::InPatientRequest,
         [](W &window, int index) {
             window.withSubMenuDisabled(index, [] { WindowOpenings::openListPatient(true); });
         }},
        {A::CsrRequest, opensDisabled("frmCSEntry", &MainMenuTargets::frmCSEntry)},
        {A::PharmacyRequest, opensDisabled("frmPHEntry", &MainMenuTargets::frmPHEntry)},
        {A::ResultEntry,
         [](W &, int) {
             WindowOpenings::openRequestMaster();
         }},
        {A::ResultInquiry,
         [](W &, int) {
             // "R" and "C" become frmResultMaster's FormMode through the targets table, so inquiry
             // and cancellation share one window.
             WindowOpenings::openResultMaster(QStringLiteral("R"));
         }},
        {A::ResultCancellation,
         [](W &, int) {
             WindowOpenings::openResultMaster(QStringLiteral("C"));
         }},
        {A::RequestCancellation, opens("frmCancelRequest", &MainMenuTargets::frmCancelRequest)},
        {A::ReprintChargeSlip, opens("frmRePrint", &MainMenuTargets::frmRePrint)},
        {A::AssessmentStatus, opens("frmAssessmentStatus", &MainMenuTargets::frmAssessmentStatus)},
        {A::PatientLedger, opens("frmPatientLedger", &MainMenuTargets::frmPatientLedger)},
        {A::WalkInMasterFile, opens("frmWalkInMaster", &MainMenuTargets::frmWalkInMaster)},
        {A::BuildFile,
         [](W &, int) {
             WindowOpenings::openBuildFile();
         }},
        {A::TransactionReport,
         [](W &window, int) {
             window.reports().transactionReport();
         }},
        {A::MonthlyReport,
         [](W &window, int) {
             // Monthly Report and Daily Income Report only pop up the menu bar's submenus;
             // choosing an item there runs the ReportsMenu handler.
             ui::popupMenu(window.menuBar().mnuMonthlyReport.get());
         }},
        {A::StatisticalReport,
         [](W &window, int) {
             window.reports().statisticalReport();
         }},
        {A::DailyIncomeReport,
         [](W &window, int) {
             ui::popupMenu(window.menuBar().mnuDailyIncomeReport.get());
         }},
        {A::CancelledProcedures,
         [](W &window, int) {
             window.reports().cancelledProcedures();
         }},
        {A::NuclearExams,
         [](W &window, int) {
             window.reports().nuclearExams();
         }},
        {A::QuitApplication,
         [](W &window, int) {
             // Only a Yes answer exits; any other answer leaves the program running.
             if (ui::message(QStringLiteral("Are you sure you want to exit the program?"), ui::Buttons::YesNo,
                             ui::Icon::Question, QStringLiteral("Message"))
                 == ui::Answer::Yes) {
                 window.menuBar().mnuExitTalaga_Click();
             }
         }},
        {A::LogOff,
         [](W &window, int) {
             window.menuBar().mnuLogOff_Click();
         }},
        {A::UserSettings,
         [](W &, int) {
             WindowOpenings::ShowUserSettings();
         }},
    };
    return table;
}

} // namespace

void SideBarDispatch::run(SideBarAction action, int index, SideBarHost &window)
{
    // An action with no entry does nothing; each of the 23 SideBarAction values currently has one.
    const auto found = actions().find(action);
    if (found != actions().end()) {
        found->second(window, index);
    }
}
