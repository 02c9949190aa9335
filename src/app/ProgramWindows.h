// The windows of the other subsystems that the main window opens, installed into its table of targets.
// The program (main.cpp) calls installProgramWindows() once before the start-up, and a test that runs
// the program calls it too. A subsystem that builds one of the table's windows adds its entry here.
#pragma once

#include "administration/NoticeCharacter.h"
#include "administration/frmAssessmentStatus.h"
#include "administration/frmCancelRequest.h"
#include "administration/frmClearPatient.h"
#include "administration/frmDischargeNotice.h"
#include "administration/frmPatientLedger.h"
#include "administration/frmPrepaidRequest.h"
#include "administration/frmRePrint.h"
#include "administration/frmVerification.h"
#include "app/MainMenuTargets.h"
#include "app/frmMainMenu.h"
#include "catalogue/frmBuildFile.h"
#include "catalogue/frmNuclearChargesBuildFile.h"
#include "inpatient/frmListPatient.h"
#include "inpatient/frmReceivableSearch.h"
#include "lookup/clsOutPatientSearch.h"
#include "lookup/frmWalkInMaster.h"
#include "outpatient/OutRequestEntry.h"
#include "outpatient/frmAssessment.h"
#include "outpatient/frmListCashComm.h"
#include "outpatient/frmListDeposits.h"
#include "outpatient/frmNurseCommunication.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ModalRunner.h"
#include "results/frmRequestMaster.h"
#include "results/frmResultMaster.h"
#include "ward/frmCSEntry.h"
#include "ward/frmPHEntry.h"

inline void installProgramWindows(MainMenuTargets &targets = MainMenuTargets::program())
{
    targets.frmAssessment = [] {
        ui::showModal(ui::DefaultInstance<frmAssessment>());
    };
    // The ward-request list recounts the main window's alert when it closes.
    targets.frmNurseCommunication = [] {
        frmNurseCommunication &list = ui::DefaultInstance<frmNurseCommunication>();
        list.Alert = &ui::DefaultInstance<frmMainMenu>();
        ui::showModal(list);
    };
    targets.frmListCashComm = [] {
        ui::showModal(ui::DefaultInstance<frmListCashComm>());
    };
    targets.frmListDeposits = [] {
        ui::showModal(ui::DefaultInstance<frmListDeposits>());
    };
    targets.frmWalkInMaster = [] {
        ui::showModal(ui::DefaultInstance<frmWalkInMaster>());
    };
    targets.frmCancelRequest = [] {
        frmCancelRequest::openModal();
    };
    targets.frmRePrint = [] {
        ui::showModal(ui::DefaultInstance<frmRePrint>());
    };
    targets.frmAssessmentStatus = [] {
        ui::showModal(ui::DefaultInstance<frmAssessmentStatus>());
    };
    targets.frmDischargeNotice = [] {
        frmDischargeNotice &list = ui::DefaultInstance<frmDischargeNotice>();
        ui::showModal(list);
        return DischargeChoice {list.Valid(), list.IdNum()};
    };
    targets.frmClearPatient = [](const QString &idNum) {
        frmClearPatient::openModal(idNum);
    };
    targets.frmPatientLedger = [] {
        ui::showModal(ui::DefaultInstance<frmPatientLedger>());
    };
    targets.frmPrepaidRequest = [] {
        ui::showModal(ui::DefaultInstance<frmPrepaidRequest>());
    };
    targets.frmVerification = [] {
        ui::showModal(ui::DefaultInstance<frmVerification>());
    };
    // The discharge notice list stops, hides and shows the main window's character, when it has one.
    NoticeCharacter::install([]() -> agent::Character * {
        auto *mainWindow = dynamic_cast<frmMainMenu *>(ui::FormRegistry::defaultInstance(typeid(frmMainMenu)));
        return mainWindow ? mainWindow->AgentCharacter() : nullptr;
    });
    targets.frmBuildFile = [] {
        ui::showModal(ui::DefaultInstance<frmBuildFile>());
    };
    targets.frmNuclearChargesBuildFile = [] {
        ui::showModal(ui::DefaultInstance<frmNuclearChargesBuildFile>());
    };
    targets.frmCSEntry = [] {
        ui::showModal(ui::DefaultInstance<frmCSEntry>());
    };
    targets.frmPHEntry = [] {
        ui::showModal(ui::DefaultInstance<frmPHEntry>());
    };
    targets.frmReceivableSearch = [] {
        ui::showModal(ui::DefaultInstance<frmReceivableSearch>());
    };
    targets.frmListPatient = [](bool enableSearchKind) {
        frmListPatient &list = ui::DefaultInstance<frmListPatient>();
        if (enableSearchKind) {
            list.cmbSearch->setEnabled(true);
        }
        ui::showModal(list);
    };
    // The main window's opening is the charge mode's: the visit, no receipt, no ward request.
    targets.frmOutRequest = [](const OutRequestOpening &opening) {
        OutRequestEntry::openCharge(opening.IdNumber);
    };
    targets.frmRequestMaster = [](const QString &formMode) {
        frmRequestMaster &list = ui::DefaultInstance<frmRequestMaster>();
        list.FormMode = formMode;
        ui::showModal(list);
    };
    targets.frmResultMaster = [](const QString &formMode) {
        frmResultMaster &list = ui::DefaultInstance<frmResultMaster>();
        list.FormMode = formMode;
        ui::showModal(list);
    };
    // Given no text, the search lets the user choose a registered visit and reports refusals itself.
    targets.outPatientSearch = []() -> std::optional<OutPatientVisit> {
        clsOutPatientSearch search;
        if (!search.ValidatePatient(QString())) {
            return std::nullopt;
        }
        return OutPatientVisit {search.IdNumber(), search.BillingDate(), search.InvoiceNumber(), search.LateCharges()};
    };
}
