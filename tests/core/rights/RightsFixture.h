// A data folder for the rights tests: department employees, their saved rights, the program's
// connection and operator, and scripted message boxes and modal shows.
#pragma once

#include "core/Globals.h"
#include "core/clsCheckAccess.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "support/ScriptedUi.h"
#include "support/TestDataFolder.h"

#include <gtest/gtest.h>
#include <memory>

class RightsFixture : public ::testing::Test
{
protected:
    // Each test gets a fresh folder. The global connection is a new shared Connection on it, and
    // gCheckAccess gets the same pointer so its checks run where the test's data is.
    void SetUp() override
    {
        gConnection = std::make_shared<db::Connection>(folder.connection());
        gCheckAccess().setConnection(gConnection);
        // ADM01 is the acting employee. It is passed as the last value of each rights save and
        // written as the EmployeeID of the audit row.
        gEmployeeCode = QStringLiteral("ADM01");
        // Three employees share department 5 and X900 is in department 3, so a department search
        // lists only the first three.
        addEmployee("E001", "DELA CRUZ, JUAN", "5", "Technologist");
        addEmployee("E002", "O'BRIEN, MARY", "5", "Clerk");
        addEmployee("E003", "SANTOS, ANA", "5", "Encoder");
        addEmployee("X900", "REYES, PEDRO", "3", "Nurse");
        // Lists are stored as bar-led ids. E003 holds the empty text, which grants nothing.
        saveRights("E001", "|1|4|12");
        saveRights("E002", "|2|5|12");
        saveRights("E003", "");
    }

    void TearDown() override
    {
        // The globals are reset so the next test starts without this test's connection, employee
        // code or check target.
        gCheckAccess().setConnection(nullptr);
        gConnection.reset();
        gEmployeeCode.clear();
    }

    void addEmployee(const char *code, const char *name, const char *department, const char *position)
    {
        folder.insert(QStringLiteral("PASSWORD..tbPasswordMain"),
                      {{"EmployeeID", code}, {"Name", name}, {"DeptCode", department}, {"Position", position}});
    }

    void saveRights(const char *code, const char *rights)
    {
        folder.insert(QStringLiteral("tbNuclearUserRights"), {{"EmployeeID", code}, {"EmployeeRights", rights}});
    }

    QString savedRights(const QString &code)
    {
        return folder
            .scalar(QStringLiteral("SELECT EmployeeRights FROM tbNuclearUserRights WHERE EmployeeID = ?"), {code})
            .toString();
    }

    // The grid line whose column 1 holds code; fails the test and answers 0 when none does.
    static int rowOf(ui::FlexGrid *grid, const QString &code)
    {
        // The loop starts at FixedRows so a heading row never matches. Callers use the answer only
        // when it is non-zero.
        for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
            if (grid->TextMatrix(row, 1) == code) {
                return row;
            }
        }
        // ADD_FAILURE does not stop the test, so it continues past a missing row.
        ADD_FAILURE() << "the grid does not list " << code.toStdString();
        return 0;
    }

    TestDataFolder folder;
    ScriptedUi ui;
};
