// A signed-in workstation for the report tests.
#include "ReportsFixture.h"

#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "hospitaldb/PasswordHash.h"
#include "hospitaldb/demo/DemoDepartment.h"
#include "hospitaldb/demo/ReferenceData.h"
#include "hospitaldb/demo/SqliteFolder.h"
#include "platform/report/Report.h"
#include "support/ProgramSignIn.h"

#include <QDir>

namespace {
// Code and password the fixture's clerk signs in with; signIn stores the password only as its
// hash.
const QString ClerkCode = QStringLiteral("7001");
const QString ClerkPassword = QStringLiteral("amber lantern 42");
} // namespace

const QString ReportsFixture::Company = QStringLiteral("MERCY GENERAL HOSPITAL");
const QString ReportsFixture::Address = QStringLiteral("123 Rizal Avenue, San Fernando, Pampanga");
const QString ReportsFixture::EmployeeName = QStringLiteral("SANTOS, MARIA L.");

// Every test starts with the templates read from the source tree's Reports folder, the header
// texts in the globals the report routines read, and a connection over the fixture's data folder.
ReportsFixture::ReportsFixture()
{
    SetReportsFolder(QDir(qEnvironmentVariable("VINTREL_SOURCE_DIR")).filePath(QStringLiteral("Reports")));
    gCompany = Company;
    gAddress1 = Address;
    gRevenueID = QStringLiteral("NU");
    gConnection = std::make_shared<db::Connection>(data.connection());
}

ReportsFixture::~ReportsFixture()
{
    // The globals are cleared so the next test starts without a report, a session or a connection
    // left from this one; the report is dropped first.
    gReport.reset();
    gSession.reset();
    gConnection.reset();
    gStartDate.clear();
    gEndDate.clear();
    gReportOption.clear();
    // An empty folder undoes the one set in the constructor.
    SetReportsFolder(QString());
    qunsetenv("VINTREL_DATA");
}

void ReportsFixture::signIn()
{
    // The clerk's row must exist before signing in, with the hash made from the same password
    // signInOperator is given.
    data.insert(QStringLiteral("PASSWORD..tbPasswordMain"),
                {{"EmployeeID", ClerkCode},
                 {"Name", EmployeeName},
                 {"LastName", "SANTOS"},
                 {"FirstName", "MARIA"},
                 {"DeptCode", "5"},
                 {"PasswordHash", hospitaldb::hashPassword(ClerkPassword, hospitaldb::Strength::Minimum)}});
    // ASSERT ends signIn on failure; a test that goes on would run without a session.
    ASSERT_TRUE(signInOperator(ui, data, ClerkCode, ClerkPassword));
}

void ReportsFixture::loadDemo(const QDate &today)
{
    // Reference data is loaded before the demo department, which is dated from the given day.
    hospitaldb::SqliteFolder folder(data.path());
    hospitaldb::loadReferenceData(folder);
    hospitaldb::loadDemoDepartment(folder, hospitaldb::Strength::Minimum, today);
}
