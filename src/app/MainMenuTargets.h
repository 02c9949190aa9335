// The windows the main window opens, one entry per window. Each subsystem fills in the entries of the
// windows it builds (the program installs them at start, see ProgramWindows.h); an entry left empty
// answers "This function is not available yet." when the main window reaches it.
#pragma once

#include "core/RightsGate.h"
#include "platform/value/Money.h"

#include <QString>
#include <functional>
#include <optional>

// What the out-patient charge entry sets on frmOutRequest before its modal show, in this order.
struct OutRequestOpening
{
    QString IdNumber;
    bool CashBasis = false;
    QString CashOrNum;
    Money CashPrice;
    bool NurseCommnunication = false;
    bool ShowListPatient = true;
};

// The registered out-patient visit the out-patient search took.
struct OutPatientVisit
{
    QString IdNumber;
    QString BillingDate; // "" while the visit is not billed
    QString InvoiceNumber;
    QString LateCharges; // "True"/"False"
};

// The results of the discharge notice list, read after it closed.
struct DischargeChoice
{
    bool Valid = false;
    QString IdNum;
};

class MainMenuTargets
{
public:
    // Plain modal shows, nothing set before and nothing read after.
    std::function<void()> frmAssessment;
    std::function<void()> frmListCashComm;
    std::function<void()> frmCSEntry;
    std::function<void()> frmPHEntry;
    std::function<void()> frmCancelRequest;
    std::function<void()> frmRePrint;
    std::function<void()> frmAssessmentStatus;
    std::function<void()> frmPatientLedger;
    std::function<void()> frmWalkInMaster;
    std::function<void()> frmBuildFile;
    std::function<void()> frmNuclearChargesBuildFile;
    std::function<void()> frmReceivableSearch;
    std::function<void()> frmVerification;
    std::function<void()> frmNurseCommunication;
    std::function<void()> frmListDeposits;
    std::function<void()> frmPrepaidRequest;
    std::function<void()> frmUserRights;
    // The in-patient list; enableSearchKind: its search-kind box cmbSearch is enabled before the show.
    std::function<void(bool enableSearchKind)> frmListPatient;
    // Result selection with its FormMode ("R" entry or viewing, "C" cancellation).
    std::function<void(const QString &formMode)> frmRequestMaster;
    std::function<void(const QString &formMode)> frmResultMaster;
    // The out-patient request window with its members set, shown modally.
    std::function<void(const OutRequestOpening &opening)> frmOutRequest;
    // The registered out-patient search given no text (its picker): the visit taken, or none.
    std::function<std::optional<OutPatientVisit>()> outPatientSearch;
    // The discharge notice list, shown modally; its results.
    std::function<DischargeChoice()> frmDischargeNotice;
    // The clearance window for an admission number, shown modally.
    std::function<void(const QString &idNum)> frmClearPatient;

    // The table the main window uses. Windows of the application core are filled in already.
    static MainMenuTargets &program();

    static QString notAvailableText(); // "This function is not available yet."
    // Says that a window is not built yet (information, OK).
    static void notAvailable();

    // Runs an entry with its arguments, or says it is not available when it is empty. Answers
    // whether it ran.
    template<class F, class... Args> static bool open(const std::function<F> &target, Args &&...args)
    {
        if (!target) {
            notAvailable();
            return false;
        }
        target(std::forward<Args>(args)...);
        return true;
    }
    // The main window's way to open an entry: the window (by class name, in a mode) passes the rights
    // gate first, so a window that charges, revokes or cancels asks its right on every path into it.
    template<class F, class... Args>
    static bool open(const QString &window, const QString &mode, const std::function<F> &target, Args &&...args)
    {
        return RightsGate::admitsWindow(window, mode) && open(target, std::forward<Args>(args)...);
    }
};
