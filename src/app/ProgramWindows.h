// The windows of the other subsystems that the main window opens, installed into its table of targets.
// The program (main.cpp) calls installProgramWindows() once before the start-up, and a test that runs
// the program calls it too. A subsystem that builds one of the table's windows adds its entry here.
#pragma once

#include "administration/frmAssessmentStatus.h"
#include "administration/frmCancelRequest.h"
#include "administration/frmRePrint.h"
#include "app/MainMenuTargets.h"
#include "catalogue/frmBuildFile.h"
#include "catalogue/frmNuclearChargesBuildFile.h"
#include "inpatient/frmListPatient.h"
#include "inpatient/frmReceivableSearch.h"
#include "lookup/clsOutPatientSearch.h"
#include "lookup/frmWalkInMaster.h"
#include "outpatient/frmAssessment.h"
#include "outpatient/OutRequestEntry.h"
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
    targets.frmWalkInMaster = [] {
        ui::showModal(ui::DefaultInstance<frmWalkInMaster>());
    };
    targets.frmCancelRequest = [] {
        frmCancelRequest::Open();
    };
    targets.frmRePrint = [] {
        ui::showModal(ui::DefaultInstance<frmRePrint>());
    };
    targets.frmAssessmentStatus = [] {
        ui::showModal(ui::DefaultInstance<frmAssessmentStatus>());
    };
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
