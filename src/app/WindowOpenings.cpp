// The windows the main window's side-bar and menu bar both open.
#include "app/WindowOpenings.h"

#include "app/ChargeEntryDecision.h"
#include "core/Globals.h"
#include "core/RightsGate.h"
#include "core/frmAccess.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/MessageBox.h"

namespace {

MainMenuTargets &targets()
{
    return MainMenuTargets::program();
}

} // namespace

bool WindowOpenings::open(const char *window, std::function<void()> MainMenuTargets::*target)
{
    // The member pointer picks the table entry, as &MainMenuTargets::frmBuildFile does for Build
    // File; the gate gets an empty mode, and the caller gets back whatever MainMenuTargets::open
    // returns.
    return MainMenuTargets::open(QString::fromLatin1(window), QString(), targets().*target);
}

void WindowOpenings::openRequestMaster()
{
    const QString mode = QStringLiteral("R");
    // The same "R" goes both as the mode the gate sees and as the argument handed on to the
    // request window.
    MainMenuTargets::open(QStringLiteral("frmRequestMaster"), mode, targets().frmRequestMaster, mode);
}

void WindowOpenings::openResultMaster(const QString &formMode)
{
    // The caller's form mode likewise serves both as the gate's mode and as the window's argument.
    MainMenuTargets::open(QStringLiteral("frmResultMaster"), formMode, targets().frmResultMaster, formMode);
}

void WindowOpenings::openListPatient(bool enableSearchKind)
{
    // The gate gets an empty mode here; only the flag is handed on to the patient list.
    MainMenuTargets::open(QStringLiteral("frmListPatient"), QString(), targets().frmListPatient, enableSearchKind);
}

// The operator's gate, both parts asked every time.
void WindowOpenings::openBuildFile()
{
    // Department code "00" is the administration department; the "A" right is the Build File
    // right.
    const bool administration = gSession->PasswordDeptCode() == QLatin1String("00");
    const bool buildFileRight = gSession->HAVE_RIGHTS(QStringLiteral("A"));
    if (administration && buildFileRight) {
        open("frmBuildFile", &MainMenuTargets::frmBuildFile);
    } else {
        ui::message(QStringLiteral("Access Denied!"), ui::Buttons::OK, ui::Icon::Exclamation,
                    QStringLiteral("Restriction"));
    }
}

void WindowOpenings::OpenOPDChargeEntry()
{
    MainMenuTargets &open = targets();
    // The request window's right comes first: a refused user is asked for no visit.
    if (!RightsGate::admitsWindow(QStringLiteral("frmOutRequest"))) {
        return;
    }
    // Nothing is asked of the user while the request window it leads to is not there.
    if (!open.frmOutRequest || !open.outPatientSearch) {
        // The two table entries are checked together: without both, the user gets the
        // not-available notice and no visit search.
        MainMenuTargets::notAvailable();
        return;
    }
    const std::optional<OutPatientVisit> visit = open.outPatientSearch();
    // An empty search result ends the entry quietly, with no message.
    if (!visit) {
        return;
    }
    // Only the visit's billing date, invoice number and late charges choose the outcome; the
    // request window is handed nothing of the visit but its id number.
    switch (ChargeEntryDecision::decide(visit->BillingDate, visit->InvoiceNumber, visit->LateCharges)) {
    case ChargeEntryDecision::Outcome::OpenRequest: {
        OutRequestOpening opening;
        opening.IdNumber = visit->IdNumber;
        open.frmOutRequest(opening);
        break;
    }
    case ChargeEntryDecision::Outcome::ClosedBill:
        ui::message(ChargeEntryDecision::closedBillText(), ui::Buttons::OK, ui::Icon::Exclamation,
                    QStringLiteral("Closed Bill"));
        break;
    case ChargeEntryDecision::Outcome::Nothing:
        break;
    }
}

void WindowOpenings::ShowUserSettings()
{
    if (gSession->checkusersettings()) {
        open("frmUserRights", &MainMenuTargets::frmUserRights);
        return;
    }
    ui::message(QStringLiteral("Invalid Password"), ui::Buttons::OK, ui::Icon::Critical);
    gSession->checkusersettings();
}

void WindowOpenings::departmentPasswordGate(const char *window, std::function<void()> MainMenuTargets::*target)
{
    // A refused password shows the message and opens nothing; an accepted one hands the name and
    // table entry to open unchanged.
    if (frmAccess::askDepartmentPassword()) {
        open(window, target);
    } else {
        ui::message(QStringLiteral("invalid Password."), ui::Buttons::OK, ui::Icon::Critical);
    }
}
