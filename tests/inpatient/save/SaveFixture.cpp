// A signed-in clerk's workstation for the save, print and list tests.
#include "SaveFixture.h"

#include "core/Globals.h"
#include "platform/db/CallLog.h"
#include "platform/suite/ChartAdmission.h"
#include "platform/suite/SuiteTestData.h"
#include "platform/suite/clsMedItem.h"
#include "platform/suite/clsOperator.h"
#include "platform/value/Format.h"
#include "support/CallLogTexts.h"
#include "support/ProgramSignIn.h"
#include "support/RequestSaveCalls.h"

// Builds a signed-in clerk's workstation on the test data folder. The constructor adds the clerk,
// the nurse, the hospital record, the admitted patient and a stock item, then signs in
// program-wide. Only after that does it fill the program's globals and connect the item and
// admission objects to the shared connection. The destructor resets those globals so the next test
// starts bare. The helpers build save requests for the fixed patient, set the slip and request
// counters, add ward requests and read the call log.
const QString SaveTest::AdmissionNumber = QStringLiteral("260001");
const QString SaveTest::HospitalNumber = QStringLiteral("H0001");
const QString SaveTest::ClerkCode = QString::fromLatin1(suitetest::Clerk.code);
const QString SaveTest::ClerkName = QString::fromLatin1(suitetest::Clerk.name);
const QString SaveTest::NurseCode = QString::fromLatin1(suitetest::Nurse.code);

SaveTest::SaveTest()
{
    suitetest::addEmployee(data, suitetest::Clerk);
    suitetest::addEmployee(data, suitetest::Nurse);
    suitetest::addHospitalRecord(data);
    suitetest::addAdmittedPatient(data);
    suitetest::addStockItem(data);

    // A failed sign-in returns before any global is set, so the rest of the setup needs the
    // connection that sign-in leaves in gConnection.
    if (!signInProgramWide(ui, data, suitetest::Clerk)) {
        return;
    }
    gCompany = QStringLiteral("ST. VINCENT GENERAL HOSPITAL");
    gAddress1 = QStringLiteral("1 Rizal Ave");
    gDeptCode = QStringLiteral("NU");
    gRevenueID = QStringLiteral("NU");
    gMedItem = std::make_shared<Corvane_MedItem::clsMedItem>();
    gMedItem->InitConnect(gConnection);
    gAdmission = std::make_shared<Corvane_Chart::clsAdmission>(gConnection);
    // Built after gMedItem is connected, because it is handed that item object.
    m_stockCard = std::make_unique<StockCardPosting>(*gMedItem, ClerkCode);
    // Cleared last so that loggedTexts and calledProcedures show only the test's own calls, not
    // the setup's.
    db::CallLog::instance().clear();
}

SaveTest::~SaveTest()
{
    // The objects built on gConnection are released before the connection itself.
    gAdmission.reset();
    gMedItem.reset();
    gConnection.reset();
    gSession.reset();
    gEmployeeCode.clear();
    gCompany.clear();
    gAddress1.clear();
    gDeptCode.clear();
    gRevenueID.clear();
    gIsPackage = false;
    qunsetenv("VINTREL_DATA");
}

db::Connection &SaveTest::connection()
{
    // Dereferences gConnection, so it needs the constructor's sign-in to have succeeded.
    return *gConnection;
}

RequestSave::Request SaveTest::request(RequestSave::Mode mode, const QList<ChargeLine> &lines) const
{
    RequestSave::Request request;
    request.mode = mode;
    request.hospNum = HospitalNumber;
    request.idNum = AdmissionNumber;
    request.patIdNum = AdmissionNumber;
    request.room = QStringLiteral("301");
    request.doctorCode = QStringLiteral("D01");
    request.employeeCode = ClerkCode;
    request.packageUser = ClerkCode;
    // Only a cash-basis request gets a receipt number; every other mode leaves cashOrNum empty.
    if (mode == RequestSave::Mode::CashBasis) {
        request.cashOrNum = QStringLiteral("OR778899");
    }
    request.lines = lines;
    return request;
}

void SaveTest::setCounters(qint64 chargeSlip, qint64 requestNum)
{
    savecalls::setCounters(data, chargeSlip, requestNum);
}

void SaveTest::addWardRequest(const QString &wardNumber, const QString &department, const QString &code,
                              const QString &status)
{
    // The same row goes into both the nurse communication file and the log book, so a ward request
    // appears in each.
    const TestDataFolder::Row common {{"RequestNum", wardNumber},
                                      {"IdNum", AdmissionNumber},
                                      {"HospNum", HospitalNumber},
                                      {"PatientType", "I"},
                                      {"RevenueID", department},
                                      {"ItemID", code},
                                      {"Quantity", 1},
                                      {"Amount", "1500.00"},
                                      {"UserID", NurseCode},
                                      {"RequestDate", "2026-12-05 09:00:00"},
                                      {"RecordStatus", status}};
    data.insert(QStringLiteral("STATION..tbNurseCommunicationFile"), common);
    data.insert(QStringLiteral("STATION..tbNurseLogBook"), common);
}

QStringList SaveTest::loggedTexts()
{
    return calllog::texts();
}

QStringList SaveTest::calledProcedures()
{
    return calllog::procedures();
}
