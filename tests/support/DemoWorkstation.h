// The demo department in a fresh data folder with the program's windows installed, for tests that
// run the program from its sign-in; and keys typed into whichever box has the focus. Header-only:
// the tests that include it link the program's libraries.
#pragma once

#include "app/MainMenuTargets.h"
#include "app/ProgramWindows.h"
#include "core/ReportRoutines.h"
#include "hospitaldb/demo/DemoDepartment.h"
#include "hospitaldb/demo/ReferenceData.h"
#include "hospitaldb/demo/SqliteFolder.h"
#include "platform/suite/frmSignIn.h"
#include "platform/ui/FormRegistry.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

class DemoWorkstation
{
public:
    DemoWorkstation()
        : m_savedTargets(MainMenuTargets::program())
    {
        hospitaldb::SqliteFolder folder(data.path());
        hospitaldb::loadReferenceData(folder);
        const hospitaldb::DemoCredentials credentials
            = hospitaldb::loadDemoDepartment(folder, hospitaldb::Strength::Minimum);
        for (const hospitaldb::DemoSignIn &signIn : credentials.signIns) {
            m_passwords.insert(signIn.employeeCode, signIn.password);
        }
        qputenv("VINTREL_DATA", data.path().toUtf8());
        qputenv("VINTREL_PRINT_DIR", printFolder.path().toUtf8());
        SetReportsFolder(QDir(qEnvironmentVariable("VINTREL_SOURCE_DIR")).filePath(QStringLiteral("Reports")));
        installProgramWindows();
    }

    ~DemoWorkstation()
    {
        ui::FormRegistry::destroyAll();
        MainMenuTargets::program() = m_savedTargets;
        SetReportsFolder(QString());
        qunsetenv("VINTREL_PRINT_DIR");
        qunsetenv("VINTREL_DATA");
    }

    DemoWorkstation(const DemoWorkstation &) = delete;
    DemoWorkstation &operator=(const DemoWorkstation &) = delete;

    // The next sign-in dialog signs this demo employee in.
    void signInAs(ScriptedUi &ui, const QString &employeeCode) const
    {
        ui.onModal<Corvane_Session::frmSignIn>(
            [employeeCode, password = m_passwords.value(employeeCode)](Corvane_Session::frmSignIn &dialog) {
                dialog.txtEmployeeCode->setText(employeeCode);
                QTest::keyClicks(dialog.txtPassword.get(), password);
                dialog.cmdOK->click();
            });
    }

    TestDataFolder data;
    QTemporaryDir printFolder;

private:
    MainMenuTargets m_savedTargets;
    QHash<QString, QString> m_passwords;
};

// Types text into the box that has the focus.
inline void type(const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus";
    QTest::keyClicks(focus, text);
}

// Presses a key in the widget that has the focus.
inline void press(Qt::Key key)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus";
    QTest::keyClick(focus, key);
}
