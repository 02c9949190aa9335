// A signed-in workstation with the main window: a data folder, employees with and without rights,
// recording stand-ins for the windows the main window opens, a fake character, a fixed clock and
// scripted message boxes, modal shows and pop-up menus.
#pragma once

#include "app/MainMenuTargets.h"
#include "app/frmMainMenu.h"
#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "core/clsCheckAccess.h"
#include "hospitaldb/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/ui/Twips.h"
#include "support/Fakes.h"
#include "support/ProgramSignIn.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <QDir>
#include <QMainWindow>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// An employee row as it is written to the password table; operatorRights is stored exactly as
// given.
struct TestEmployee
{
    const char *code;
    const char *name;
    const char *deptCode;
    const char *operatorRights;
};

// The technologist has empty operator rights, so any rights it holds come from saveRights.
inline const TestEmployee Technologist {"1201", "NAVARRO, PAULO C.", "5", ""};
// addEmployee stores only the hash of this text, and signIn sends the same text, so every added
// employee signs in with it.
inline const QString TestPassword = QStringLiteral("blue heron 7");

class MainWindowTest : public ::testing::Test
{
protected:
    // The program's targets table is copied before installRecordingTargets overwrites it, so that
    // the destructor can put it back.
    MainWindowTest()
        : m_savedTargets(MainMenuTargets::program())
    {
        // The data folder path is exported before anything opens it, and reports are read from the
        // Reports folder of the source directory.
        qputenv("VINTREL_DATA", data.path().toUtf8());
        SetReportsFolder(QDir(qEnvironmentVariable("VINTREL_SOURCE_DIR")).filePath(QStringLiteral("Reports")));
        data.insert("PATIENT_DATA..tbHospitalInfo",
                    {{"Company", "ST. VINCENT GENERAL HOSPITAL"}, {"Address1", "Rizal Ave"}});
        // Revenue and department are both NU, the demo department.
        gRevenueID = QStringLiteral("NU");
        gDeptCode = QStringLiteral("NU");
        installRecordingTargets();
    }

    // The scripted UI is verified first, while the forms still exist; then the forms, the targets,
    // the session, the connection and the globals are undone.
    ~MainWindowTest() override
    {
        ui.verify();
        ui::FormRegistry::destroyAll();
        MainMenuTargets::program() = m_savedTargets;
        gSession.reset();
        // The access checker lets go of the connection before the global connection is reset.
        gCheckAccess().setConnection(nullptr);
        gConnection.reset();
        gRevenueID.clear();
        gDeptCode.clear();
        gStartDate.clear();
        gEndDate.clear();
        SetReportsFolder(QString());
        qunsetenv("VINTREL_DATA");
    }

    // BirthDate defaults to a null value.
    void addEmployee(const TestEmployee &employee, const Value &birthDate = Value())
    {
        data.insert("PASSWORD..tbPasswordMain",
                    {{"EmployeeID", employee.code},
                     {"Name", employee.name},
                     {"DeptCode", employee.deptCode},
                     {"OperatorRights", employee.operatorRights},
                     {"BirthDate", birthDate},
                     {"PasswordHash", hospitaldb::hashPassword(TestPassword, hospitaldb::Strength::Minimum)}});
    }

    void saveRights(const char *code, const char *rights)
    {
        // Deleting first leaves each employee with one rights row, however often this is called.
        data.connection().execute("DELETE FROM tbNuclearUserRights WHERE EmployeeID = ?", {code});
        data.insert("tbNuclearUserRights", {{"EmployeeID", code}, {"EmployeeRights", rights}});
    }

    // Signs an employee in through the operator component; its connection becomes gConnection.
    void signIn(const TestEmployee &employee)
    {
        // Signs in with the shared password, then points the access checker at the connection that
        // sign-in set.
        ASSERT_TRUE(signInOperator(ui, data, QString::fromLatin1(employee.code), TestPassword));
        gCheckAccess().setConnection(gConnection);
    }

    // The technologist signed in with a rights list, and the main window shown.
    frmMainMenu &openAs(const char *rights)
    {
        // The employee must exist and hold its rights before signing in, and the main window is
        // shown only after that.
        addEmployee(Technologist);
        saveRights(Technologist.code, rights);
        signIn(Technologist);
        return showMainWindow();
    }

    frmMainMenu &showMainWindow()
    {
        // The default instance is shared across the test, and the destructor's destroyAll removes
        // it.
        frmMainMenu &menu = ui::DefaultInstance<frmMainMenu>();
        menu.resize(1000, 700);
        menu.show();
        // Lets the layouts give the window its size, as the event loop would.
        QCoreApplication::processEvents();
        return menu;
    }

    // Every entry of the targets table records its window (with its argument) in `opened`; a test
    // may replace an entry with its own.
    void installRecordingTargets()
    {
        MainMenuTargets &t = MainMenuTargets::program();
        // record is a factory: each call makes a target that appends the given name, and the names
        // are string literals, so the pointer outlives the lambda.
        auto record = [this](const char *name) {
            return [this, name] {
                opened << QString::fromLatin1(name);
            };
        };
        t.frmAssessment = record("frmAssessment");
        t.frmListCashComm = record("frmListCashComm");
        t.frmCSEntry = record("frmCSEntry");
        t.frmPHEntry = record("frmPHEntry");
        t.frmCancelRequest = record("frmCancelRequest");
        t.frmRePrint = record("frmRePrint");
        t.frmAssessmentStatus = record("frmAssessmentStatus");
        t.frmPatientLedger = record("frmPatientLedger");
        t.frmWalkInMaster = record("frmWalkInMaster");
        t.frmBuildFile = record("frmBuildFile");
        t.frmNuclearChargesBuildFile = record("frmNuclearChargesBuildFile");
        t.frmReceivableSearch = record("frmReceivableSearch");
        t.frmVerification = record("frmVerification");
        t.frmNurseCommunication = record("frmNurseCommunication");
        t.frmListDeposits = record("frmListDeposits");
        t.frmPrepaidRequest = record("frmPrepaidRequest");
        t.frmUserRights = record("frmUserRights");
        // Targets that take arguments record them too, so a test can check what the main window
        // passed, as in "frmRequestMaster R".
        t.frmListPatient = [this](bool enableSearchKind) {
            opened << QStringLiteral("frmListPatient %1").arg(enableSearchKind ? "cmbSearch enabled" : "as it is");
        };
        t.frmRequestMaster = [this](const QString &mode) {
            opened << "frmRequestMaster " + mode;
        };
        t.frmResultMaster = [this](const QString &mode) {
            opened << "frmResultMaster " + mode;
        };
        t.frmOutRequest = [this](const OutRequestOpening &o) {
            // The cash price is recorded in micros, so the recorded line compares exactly.
            opened << QStringLiteral("frmOutRequest %1 %2 '%3' %4 %5 %6")
                          .arg(o.IdNumber)
                          .arg(o.CashBasis)
                          .arg(o.CashOrNum)
                          .arg(o.CashPrice.micros())
                          .arg(o.NurseCommnunication)
                          .arg(o.ShowListPatient);
        };
        // The search answers whatever visit the test set, which is empty unless the test sets one.
        t.outPatientSearch = [this]() -> std::optional<OutPatientVisit> {
            opened << QStringLiteral("outPatientSearch");
            return visit;
        };
        // The discharge notice answers the test's discharge choice.
        t.frmDischargeNotice = [this] {
            opened << QStringLiteral("frmDischargeNotice");
            return discharge;
        };
        t.frmClearPatient = [this](const QString &idNum) {
            opened << "frmClearPatient " + idNum;
        };
    }

    // The side-bar: selects a group and clicks one of its buttons.
    static void clickItem(frmMainMenu &menu, int group, int item)
    {
        // The group is selected first, so fltSubMenu holds that group's buttons when the item is
        // clicked.
        menu.cmdMainMenu_Click(group);
        (*menu.fltSubMenu)(item)->click();
    }

    TestDataFolder data;
    FakeCharacters characters;
    FixedWorkstationClock clock {QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9))};
    ScriptedPopupMenu popups;
    ScriptedUi ui;
    QStringList opened;
    std::optional<OutPatientVisit> visit;
    DischargeChoice discharge;

private:
    // The targets table as it was before the fixture replaced it.
    MainMenuTargets m_savedTargets;
};
