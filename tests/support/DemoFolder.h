// The demo department in a test's data folder, as `vintrel-db init --demo` makes it. Header-only: only
// tests that link the demo data include it.
#pragma once

#include "hospitaldb/demo/DemoDepartment.h"
#include "hospitaldb/demo/ReferenceData.h"
#include "hospitaldb/demo/SqliteFolder.h"
#include "support/TestDataFolder.h"

// Fills the folder with the reference data and the demo department; the password of the demo sign-in
// of an employee ("" for an employee without one).
inline QString loadDemoFolder(TestDataFolder &data, const QString &employeeCode)
{
    hospitaldb::SqliteFolder folder(data.path());
    hospitaldb::loadReferenceData(folder);
    const hospitaldb::DemoCredentials credentials
        = hospitaldb::loadDemoDepartment(folder, hospitaldb::Strength::Minimum);
    for (const hospitaldb::DemoSignIn &signIn : credentials.signIns) {
        if (signIn.employeeCode == employeeCode) {
            return signIn.password;
        }
    }
    return QString();
}
