// The sign-in of a test that drives the program's windows without its start-up: an employee signed in
// through the operator component, and the program's session, connection and employee code taken from
// it as the start-up takes them. Header-only: only tests that link the application core include it.
#pragma once

#include "core/Globals.h"
#include "platform/suite/SuiteTestData.h"
#include "platform/suite/clsOperator.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

// Signs the employee in to the folder (VINTREL_DATA names it); false, with a test failure, when refused.
inline bool signInProgramWide(ScriptedUi &ui, TestDataFolder &data, const suitetest::Employee &employee)
{
    qputenv("VINTREL_DATA", data.path().toUtf8());
    gSession = std::make_shared<Corvane_Session::clsOperator>();
    gSession->setPasswordDeptCode(QStringLiteral("5"));
    ui.onModal<Corvane_Session::frmSignIn>(suitetest::signInAs(employee));
    gSession->ShowMain();
    if (!gSession->Connected()) {
        ADD_FAILURE() << employee.code << " could not sign in";
        return false;
    }
    gConnection = gSession->sqlconnection();
    gEmployeeCode = gSession->employeecode();
    return true;
}
