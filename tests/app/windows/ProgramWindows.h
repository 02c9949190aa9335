// Every window the program opens, loaded as its caller loads it, for the tests that walk them all.
#pragma once

#include "administration/frmAssessmentStatus.h"
#include "administration/frmCancelRequest.h"
#include "administration/frmCancellation.h"
#include "administration/frmClearPatient.h"
#include "administration/frmDischargeNotice.h"
#include "administration/frmPatientLedger.h"
#include "administration/frmPrepaidRequest.h"
#include "administration/frmRePrint.h"
#include "administration/frmRequestForm.h"
#include "administration/frmVerification.h"
#include "app/frmMainMenu.h"
#include "catalogue/frmBuildFile.h"
#include "catalogue/frmNuclearChargesBuildFile.h"
#include "catalogue/frmNuclearPackage.h"
#include "core/frmAccess.h"
#include "core/frmDailyReport.h"
#include "core/frmDateEntry.h"
#include "core/frmProgSettings.h"
#include "core/frmReportDate.h"
#include "core/frmReportViewer.h"
#include "core/frmUserRights.h"
#include "inpatient/frmListPatient.h"
#include "inpatient/frmReceivableEntry.h"
#include "inpatient/frmReceivableSearch.h"
#include "inpatient/frmRequest.h"
#include "lookup/frmAddWalkIn.h"
#include "lookup/frmPatientList.h"
#include "lookup/frmRegisteredOPD.h"
#include "lookup/frmSearch.h"
#include "lookup/frmWalkInMaster.h"
#include "outpatient/frmAssessment.h"
#include "outpatient/frmListCashComm.h"
#include "outpatient/frmListDeposits.h"
#include "outpatient/frmNurseCommunication.h"
#include "outpatient/frmOutRequest.h"
#include "platform/suite/CatalogList.h"
#include "platform/suite/frmSignIn.h"
#include "results/frmRequestMaster.h"
#include "results/frmResult.h"
#include "results/frmResultEntry.h"
#include "results/frmResultEntryGFR.h"
#include "results/frmResultEntryMPI.h"
#include "results/frmResultMaster.h"
#include "results/frmResultRadioImmuno.h"
#include "results/frmSymbols.h"
#include "support/DemoProgram.h"
#include "ward/frmCSEntry.h"
#include "ward/frmPHEntry.h"

#include <QApplication>
#include <QLayout>
#include <QTest>
#include <functional>

namespace windows {

// Events are processed, the layout is forced to compute its geometry, and events are processed
// again so the resizes and moves this causes are done before keys are sent or sizes are read.
inline void settle(QWidget *window)
{
    QApplication::processEvents();
    if (window->layout()) {
        window->layout()->activate();
    }
    QApplication::processEvents();
}

// A window of the program, loaded as its caller loads it.
struct Opening
{
    // The window's class name; tests compare it with their own lists, such as the windows without
    // a close button.
    const char *name;
    std::function<ui::Form &()> open;
};

// For windows that need no inputs: the default instance is loaded and returned, so a second call
// returns the same form.
template<class T> ui::Form &loaded()
{
    T &form = ui::DefaultInstance<T>();
    form.load();
    return form;
}

// A window's inputs set as its caller sets them, then loaded.
template<class T> std::function<ui::Form &()> loadedWith(std::function<void(T &)> inputs)
{
    // The inputs are copied into the returned function, which runs later, and are applied before
    // load so they are in place when it runs.
    return [inputs]() -> ui::Form & {
        T &form = ui::DefaultInstance<T>();
        inputs(form);
        form.load();
        return form;
    };
}

// Every window the program opens; the main window is open already.
inline QList<Opening> programWindows()
{
    // The windows are opened in this order, one after another on the same signed-in program.
    return {
        // The program shows it maximized; here it is measured as a window of its designed size. Under a
        // window manager the sizes arrive once the manager has answered.
        {"frmMainMenu",
         []() -> ui::Form & {
             frmMainMenu &menu = ui::DefaultInstance<frmMainMenu>();
             // The size the menu asks for is its designed size, the reference for the waits below.
             const QSize designed = menu.sizeHint();
             const auto restored = [&menu, designed] {
                 return menu.size() == designed;
             };
             // If the size moves away from the designed one within 3 seconds, the window manager
             // has applied the maximized state. The menu is then restored, and if 2 seconds are
             // not enough it is resized by hand and given 5 more. For example, a menu designed at
             // 800×600 that is maximized to the full screen is brought back to 800×600.
             if (QTest::qWaitFor([&menu, designed] { return menu.size() != designed; }, 3000)) {
                 menu.showNormal();
                 if (!QTest::qWaitFor(restored, 2000)) {
                     menu.resize(designed);
                     EXPECT_TRUE(QTest::qWaitFor(restored, 5000)) << "restored to its designed size";
                 }
             } else {
                 // No change arrived within 3 seconds, so only showNormal is applied.
                 menu.showNormal();
             }
             return menu;
         }},
        {"frmSignIn", loaded<Corvane_Session::frmSignIn>},
        {"frmAccess", loaded<frmAccess>},
        {"frmProgSettings", loaded<frmProgSettings>},
        {"frmUserRights", loaded<frmUserRights>},
        {"frmReportDate", loaded<frmReportDate>},
        {"frmDateEntry", loaded<frmDateEntry>},
        {"frmDailyReport", loaded<frmDailyReport>},
        {"frmReportViewer", loaded<frmReportViewer>},
        {"frmCatalogList", loaded<Corvane_Catalog::frmCatalogList>},
        {"frmSearch", loadedWith<frmSearch>([](frmSearch &form) {
             // The lookup query the search list runs is set before load.
             form.Query = QStringLiteral("spNuclear_SearchRevenue '0','##'");
         })},
        {"frmPatientList", loadedWith<frmPatientList>([](frmPatientList &form) {
             // The caption, the record and the query the list is loaded with, as the program sets
             // them.
             form.ListCaption = QStringLiteral("Regular Patients");
             form.PatientRecord = QStringLiteral("DIZON");
             form.PatientQuery = QStringLiteral("spGlobal_RegularPatients '#1','#2','#3'");
         })},
        {"frmRegisteredOPD", loaded<frmRegisteredOPD>},
        {"frmAddWalkIn", loaded<frmAddWalkIn>},
        {"frmWalkInMaster", loaded<frmWalkInMaster>},
        {"frmBuildFile", loaded<frmBuildFile>},
        {"frmNuclearChargesBuildFile", loaded<frmNuclearChargesBuildFile>},
        {"frmNuclearPackage", loaded<frmNuclearPackage>},
        {"frmListPatient", loaded<frmListPatient>},
        {"frmRequest", loadedWith<frmRequest>([](frmRequest &form) {
             // An in-patient with a known ID, the same inputs the line-grid test gives this
             // window.
             form.PatIdNum = QStringLiteral("100101");
             form.PatientType = QStringLiteral("I");
         })},
        {"frmReceivableSearch", loaded<frmReceivableSearch>},
        {"frmReceivableEntry", loadedWith<frmReceivableEntry>([](frmReceivableEntry &form) {
             form.PatIdNum = QStringLiteral("100101");
             form.PatientType = QStringLiteral("I");
         })},
        {"frmOutRequest",
         loadedWith<frmOutRequest>([](frmOutRequest &form) { form.IdNumber = QStringLiteral("500101B"); })},
        {"frmAssessment", loaded<frmAssessment>},
        {"frmNurseCommunication", loaded<frmNurseCommunication>},
        {"frmListCashComm", loaded<frmListCashComm>},
        {"frmListDeposits", loaded<frmListDeposits>},
        {"frmRequestMaster", loaded<frmRequestMaster>},
        {"frmResultMaster", loaded<frmResultMaster>},
        {"frmResult", loaded<frmResult>},
        {"frmResultEntry", loaded<frmResultEntry>},
        {"frmResultEntryGFR", loaded<frmResultEntryGFR>},
        {"frmResultEntryMPI", loaded<frmResultEntryMPI>},
        {"frmResultRadioImmuno", loaded<frmResultRadioImmuno>},
        {"frmSymbols", loaded<frmSymbols>},
        {"frmCancelRequest", loaded<frmCancelRequest>},
        {"frmCancellation", loaded<frmCancellation>},
        {"frmRePrint", loaded<frmRePrint>},
        {"frmAssessmentStatus", loaded<frmAssessmentStatus>},
        {"frmDischargeNotice", loaded<frmDischargeNotice>},
        {"frmClearPatient", loaded<frmClearPatient>},
        {"frmPatientLedger", loaded<frmPatientLedger>},
        {"frmPrepaidRequest", loaded<frmPrepaidRequest>},
        {"frmRequestForm", loadedWith<frmRequestForm>([](frmRequestForm &form) {
             // This window takes its ID and number through setters instead of public fields.
             form.setIdNumber(QStringLiteral("500106B"));
             form.setCSNumber(QStringLiteral("CS-0007781"));
         })},
        {"frmVerification", loaded<frmVerification>},
        {"frmPHEntry", loaded<frmPHEntry>},
        {"frmCSEntry", loaded<frmCSEntry>},
    };
}

} // namespace windows
