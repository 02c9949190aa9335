// The windows of the other subsystems that the program installs into the main window's table.
#include "app/ProgramWindows.h"

#include "MainWindowFixture.h"
#include "outpatient/frmOutRequest.h"

namespace {

// Installs the program windows into a fresh MainMenuTargets, calls each target, and counts the
// modal windows shown by class name. Every onModal handler closes its window, so each target call
// returns.
TEST_F(MainWindowTest, InstalledTargetsOpenTheSubsystemsWindowsModally)
{
    addEmployee(Technologist);
    signIn(Technologist);
    MainMenuTargets targets;
    installProgramWindows(targets);

    // onModal runs the handler when a window of that class is shown modally. forceUnload closes it
    // whatever state it is in.
    ui.onModal<frmWalkInMaster>([](frmWalkInMaster &window) { window.forceUnload(); });
    ui.onModal<frmBuildFile>([](frmBuildFile &window) { window.forceUnload(); });
    ui.onModal<frmNuclearChargesBuildFile>([](frmNuclearChargesBuildFile &window) { window.forceUnload(); });
    targets.frmWalkInMaster();
    targets.frmBuildFile();
    ui.expectMessage("No Records Yet. Click ADD to insert records."); // the package list is empty
    targets.frmNuclearChargesBuildFile();
    // The regular expression matches all three classes: frmWalkInMaster, frmBuildFile and
    // frmNuclearChargesBuildFile both contain BuildFile.
    EXPECT_EQ(ui.modalsShown().filter(QRegularExpression("WalkInMaster|BuildFile")).size(), 3);

    // Receivable Entry's billed-patient search, modally.
    ui.onModal<frmReceivableSearch>([](frmReceivableSearch &window) { window.cmdClose->click(); });
    targets.frmReceivableSearch();
    EXPECT_EQ(ui.modalsShown().filter("frmReceivableSearch").size(), 1);

    // The out-patient charge entry: the visit's request window in charge mode, modally.
    data.insert("PATIENT_DATA..tbMaster", {{"HospNum", "0000109"}, {"LastName", "TAN"}, {"FirstName", "LEA"}});
    data.insert("PATIENT_DATA..tbOutPatient",
                {{"IdNum", "500101B"}, {"HospNum", "0000109"}, {"AdmDate", "2026-12-05 08:10:00"}});
    // Inside the window: neither cash basis nor nurse communication is set, which is charge mode.
    // The id and hospital numbers come already filled in.
    ui.onModal<frmOutRequest>([](frmOutRequest &window) {
        EXPECT_FALSE(window.CashBasis || window.NurseCommnunication) << "the charge mode";
        EXPECT_TRUE(window.ShowListPatient);
        EXPECT_EQ(window.txtIdNum->text(), "500101B");
        EXPECT_EQ(window.txtHospNum->text(), "0000109");
        window.cmdClose->click();
    });
    // Only the visit's IdNumber is given. The hospital number 0000109 seen by the window comes
    // from the tbOutPatient row inserted above.
    OutRequestOpening opening;
    opening.IdNumber = QStringLiteral("500101B");
    targets.frmOutRequest(opening);
    EXPECT_EQ(ui.modalsShown().filter("frmOutRequest").size(), 1);
}

TEST_F(MainWindowTest, InstalledOutPatientSearchGivesTheVisitsBillingFields)
{
    addEmployee(Technologist);
    signIn(Technologist);
    data.insert("PATIENT_DATA..tbMaster", {{"HospNum", "0000111"}, {"LastName", "GARCIA"}, {"FirstName", "ANA"}});
    data.insert("PATIENT_DATA..tbOutPatient",
                {{"IdNum", "500103B"},
                 {"HospNum", "0000111"},
                 {"AdmDate", "2026-12-01 09:00:00"},
                 {"BillingDate", "2026-12-02 10:00:00"},
                 {"AccountNum", "ACME"},
                 {"LateCharges", true}});
    MainMenuTargets targets;
    installProgramWindows(targets);

    // The one visit there is is taken without the picker.
    const std::optional<OutPatientVisit> visit = targets.outPatientSearch();
    ASSERT_TRUE(visit.has_value());
    EXPECT_EQ(visit->IdNumber, "500103B");
    // The billing date 2026-12-02 10:00 becomes 12/02/2026 (month/day/year, time dropped). The
    // true LateCharges flag becomes "True", and with no invoice number the field is empty.
    EXPECT_EQ(visit->BillingDate, "12/02/2026");
    EXPECT_EQ(visit->InvoiceNumber, "");
    EXPECT_EQ(visit->LateCharges, "True");
}

} // namespace
