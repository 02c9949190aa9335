// The program on the demo department, as an end-to-end test runs it: the demo department (a folder or,
// on a server, a database) and a print folder named to the stand-ins, the report templates, the program's
// windows installed into the main window's table (restored afterwards), and an employee signed in through
// Main(). Header-only: only tests that link the program's wiring include it.
#pragma once

#include "app/Main.h"
#include "app/MainMenuTargets.h"
#include "app/ProgramWindows.h"
#include "core/ReportRoutines.h"
#include "platform/suite/CatalogList.h"
#include "platform/suite/frmSignIn.h"
#include "platform/ui/FormRegistry.h"
#include "support/ChargeLineKeys.h"
#include "support/DemoFolder.h"
#include "support/Fakes.h"
#include "support/Keyboard.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// One program instance's surroundings: the setting that names the department (a folder, or a server),
// a print folder, the report templates, and the program's windows installed into the main window's
// table (restored afterwards).
class ProgramSurroundings
{
public:
    explicit ProgramSurroundings(const QString &location)
        : m_savedTargets(MainMenuTargets::program())
    {
        qputenv(TestDataFolder::onServer() ? "VINTREL_SERVER" : "VINTREL_DATA", location.toUtf8());
        qputenv("VINTREL_PRINT_DIR", printFolder.path().toUtf8());
        SetReportsFolder(QDir(qEnvironmentVariable("VINTREL_SOURCE_DIR")).filePath(QStringLiteral("Reports")));
        installProgramWindows();
    }

    ~ProgramSurroundings()
    {
        ui::FormRegistry::destroyAll();
        MainMenuTargets::program() = m_savedTargets;
        SetReportsFolder(QString());
        qunsetenv("VINTREL_PRINT_DIR");
        qunsetenv("VINTREL_DATA");
        qunsetenv("VINTREL_SERVER");
    }

    ProgramSurroundings(const ProgramSurroundings &) = delete;
    ProgramSurroundings &operator=(const ProgramSurroundings &) = delete;

    QTemporaryDir printFolder;

private:
    MainMenuTargets m_savedTargets;
};

class DemoProgramTest : public ::testing::Test
{
protected:
    // The demo department, to be signed in to as `employeeCode`.
    explicit DemoProgramTest(const QString &employeeCode)
        : m_employeeCode(employeeCode)
        , m_password(loadDemoFolder(data, employeeCode))
    { }

    // The windows go before the scripted seams and the fakes they may still use.
    ~DemoProgramTest() override { ui::FormRegistry::destroyAll(); }

    // Starts the program and signs the employee in with the demo password.
    void signIn()
    {
        ui.onModal<Corvane_Session::frmSignIn>([this](Corvane_Session::frmSignIn &dialog) {
            dialog.txtEmployeeCode->setText(m_employeeCode);
            QTest::keyClicks(dialog.txtPassword.get(), m_password);
            dialog.cmdOK->click();
        });
        ASSERT_EQ(Main(), ExitNormal);
    }

    // The catalog lookup's next pick list (exams, doctors, items): `search` typed, the first row taken.
    void pickFromCatalogList(const QString &search) { keys::pickFromCatalogList(ui, search); }

    // The charge slip number the next request save draws.
    QString nextChargeSlip()
    {
        return QStringLiteral("C%1J").arg(data.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")).toInteger());
    }
    // A one-value query's answer as text.
    QString scalarText(const QString &sql, const QList<Value> &values = {})
    {
        return data.scalar(sql, values).toString();
    }

    TestDataFolder data;
    // The program finds the demo department where a workstation would: a folder, or a server.
    ProgramSurroundings surroundings {data.path()};
    QTemporaryDir &printFolder = surroundings.printFolder;
    FakeCharacters characters;
    ScriptedUi ui;

private:
    QString m_employeeCode;
    QString m_password;
};
