// A signed-in clerk's workstation for the cancellation tests.
#include "CancellationFixture.h"

#include "administration/CancelRequestSearch.h"
#include "core/Globals.h"
#include "core/clsCheckAccess.h"
#include "platform/db/CallLog.h"
#include "platform/suite/ChartAdmission.h"
#include "platform/suite/SuiteTestData.h"
#include "platform/suite/clsMedItem.h"
#include "platform/suite/clsOperator.h"
#include "support/ProgramSignIn.h"

// The admission and visit numbers match the rows the constructor inserts; 260002 gets discharge
// and billing dates, which makes it the closed one.
const QString CancellationTest::OpenAdmission = QStringLiteral("260001");
const QString CancellationTest::ClosedAdmission = QStringLiteral("260002");
const QString CancellationTest::Visit = QStringLiteral("500001B");
// No tbOutPatient row is inserted for this number; assessedVisitExam ties it to a receipt through
// its reference instead.
const QString CancellationTest::AssessedVisit = QStringLiteral("TH0003C");
const QString CancellationTest::WalkIn = QStringLiteral("W1001");
const QString CancellationTest::ClerkCode = QString::fromLatin1(suitetest::Clerk.code);

namespace {

// The transaction date every sp_addbill call is given.
const QString ServerTimeText = QStringLiteral("12/05/2026 02:07:09 PM");

// Only the name fields go into tbMaster; the admission and visit rows point at them by HospNum.
void addPatient(TestDataFolder &data, const char *hospNum, const char *last, const char *first, const char *middle)
{
    data.insert("PATIENT_DATA..tbMaster",
                {{"HospNum", hospNum}, {"LastName", last}, {"FirstName", first}, {"MiddleName", middle}});
}

} // namespace

// Seeds patients, rooms, exams and a stock location before signing in, then replaces the clerk's
// rights through setClerkRights.
CancellationTest::CancellationTest()
{
    suitetest::addEmployee(data, suitetest::Clerk);
    suitetest::addHospitalRecord(data);
    suitetest::addAdmittedPatient(data); // 260001, H0001 DELA PAZ, ROSA MANALO, room 301
    suitetest::addStockItem(data); // PH100
    addPatient(data, "H0002", "BAUTISTA", "LINO", "REYES");
    data.insert("BUILD_FILE..tbcoRoom", {{"RoomID", "302"}, {"RoomClassID", "C"}});
    data.insert("PATIENT_DATA..tbPatient",
                {{"IdNum", "260002"},
                 {"HospNum", "H0002"},
                 {"AdmDate", "2026-11-20 08:00:00"},
                 {"DcrDate", "2026-12-03 10:00:00"},
                 {"BillingDate", "2026-12-04 09:00:00"},
                 {"RoomID", "302"}});
    addPatient(data, "H0003", "O'BRIEN", "MARIA", "SY");
    data.insert("PATIENT_DATA..tbOutPatient",
                {{"IdNum", "500001B"}, {"HospNum", "H0003"}, {"AdmDate", "2026-12-05 08:00:00"}});
    data.insert("PATIENT_DATA..tbCashPatient",
                {{"HospNum", "W1001"}, {"LastName", "CRUZ"}, {"FirstName", "PEDRO"}, {"MiddleName", "LIM"}});
    data.insert("BUILD_FILE..tbCoNucExam", {{"NucExamID", "0001"}, {"NucExam", "BONE SCAN (WHOLE BODY)"}});
    data.insert("BUILD_FILE..tbCoNucExam", {{"NucExamID", "0002"}, {"NucExam", "THYROID SCAN"}});
    data.insert("INVENTORY..tbInvLocation", {{"LocationID", "224"}, {"Location", "CENTRAL SUPPLY"}});
    setClerkRights(QStringLiteral("|7|18"));

    // When sign-in fails, the department, revenue, admission and access globals below stay unset
    // and the constructor returns early.
    if (!signInProgramWide(ui, data, suitetest::Clerk)) {
        return;
    }
    gDeptCode = QStringLiteral("NU");
    gRevenueID = QStringLiteral("NU");
    gAdmission = std::make_shared<Corvane_Chart::clsAdmission>(gConnection);
    gCheckAccess().setConnection(gConnection);
    // Clearing the log drops sign-in's own calls, so calledProcedures reports only what the test
    // triggers.
    db::CallLog::instance().clear();
}

// Closes the fixture's own connection if one was opened, then resets every global the constructor
// or sign-in set, so the next test starts from none.
CancellationTest::~CancellationTest()
{
    if (m_fixture) {
        m_fixture->Close();
    }
    gCheckAccess().setConnection(nullptr);
    gAdmission.reset();
    gConnection.reset();
    gSession.reset();
    gEmployeeCode.clear();
    gDeptCode.clear();
    gRevenueID.clear();
    qunsetenv("VINTREL_DATA");
}

// Dereferences gConnection, so it needs a successful sign-in.
db::Connection &CancellationTest::connection()
{
    return *gConnection;
}

// The rows go in through the procedures the saves call, on a connection of the fixture's own; the
// call log is cleared after each, so a test sees only its own calls.
db::Connection &CancellationTest::fixture()
{
    // The connection is opened on first use, on the same data path the program uses.
    if (!m_fixture) {
        m_fixture = std::make_unique<db::Connection>(data.path());
    }
    return *m_fixture;
}

// Takes the next number and then advances it: with m_nextRequest at 7 the row gets 7 and the next
// row 8. The log is cleared so the seeding call never shows up as a program call.
qint64 CancellationTest::addRequestRow(const Line &line)
{
    const qint64 number = m_nextRequest++;
    fixture().call(QStringLiteral("sp_Nuclear_AddRequest"),
                   {line.hospNum, line.idNum, QString::number(number), line.itemId, line.amount, QStringLiteral("D01"),
                    QStringLiteral("I"), line.refNum, ClerkCode, line.nurseRequestNum, QString(),
                    QString::number(line.quantity), QString(), line.revenueId});
    db::CallLog::instance().clear();
    return number;
}

// The first argument is the patient type, "I" for an admission and "O" for a visit.
void CancellationTest::addBill(const QString &type, const Line &line)
{
    fixture().call(QStringLiteral("sp_addbill"),
                   {type, line.idNum, ServerTimeText, line.refNum, line.itemId, line.amount, line.revenueId, ClerkCode,
                    QString::number(line.quantity), QString(), QString(), line.hospNum});
    db::CallLog::instance().clear();
}

void CancellationTest::addLogBook(const Line &line)
{
    fixture().call(QStringLiteral("sp_addnurselogbook"),
                   {line.hospNum, line.idNum, line.itemId, QStringLiteral("EXAM"), line.amount, ClerkCode, ClerkCode,
                    line.refNum, line.revenueId, QStringLiteral("I"), line.nurseRequestNum,
                    QString::number(line.quantity)});
    db::CallLog::instance().clear();
}

// The same row goes into both ward tables with RecordStatus "X". It is inserted directly rather
// than through a procedure, so nothing reaches the call log.
void CancellationTest::addProcessedWardRequest(const Line &line)
{
    const TestDataFolder::Row row {{"RequestNum", line.nurseRequestNum},
                                   {"IdNum", line.idNum},
                                   {"HospNum", line.hospNum},
                                   {"PatientType", "I"},
                                   {"RevenueID", line.revenueId},
                                   {"ItemID", line.itemId},
                                   {"Quantity", line.quantity},
                                   {"Amount", line.amount},
                                   {"UserID", "3101"},
                                   {"RequestDate", "2026-12-05 09:00:00"},
                                   {"ReferenceNum", line.refNum},
                                   {"RecordStatus", "X"}};
    data.insert(QStringLiteral("STATION..tbNurseCommunicationFile"), row);
    data.insert(QStringLiteral("STATION..tbNurseLogBook"), row);
}

// Inserted directly as an outgoing ("O") movement, with quantity and amount taken from the line.
void CancellationTest::addStockCard(const Line &line, const QString &location)
{
    data.insert(QStringLiteral("INVENTORY..tbInvStockCard"),
                {{"LocationID", location},
                 {"ItemID", line.itemId},
                 {"HospNum", line.hospNum},
                 {"IdNum", line.idNum},
                 {"TransDate", "2026-12-05 10:00:00"},
                 {"RefNum", line.refNum},
                 {"TransType", "O"},
                 {"Quantity", line.quantity},
                 {"Amount", line.amount},
                 {"RoomID", "301"},
                 {"StockSource", "CS"},
                 {"UserID", ClerkCode}});
}

// The receipt is tied to the request either by its OR number as the line's reference or, when
// assessmentNum is given, by that assessment number.
void CancellationTest::addReceipt(const QString &orNumber, const QString &assessmentNum, const QString &itemId,
                                  const QString &amount)
{
    data.insert(QStringLiteral("BILLING..tbCashReceipt"),
                {{"ORNumber", orNumber},
                 {"TransDate", "2026-12-05 09:30:00"},
                 {"AssessmentNum", assessmentNum},
                 {"RevenueID", "NU"},
                 {"ItemID", itemId},
                 {"Amount", amount},
                 {"UserID", "CASHIER1"}});
}

// The line is taken by value and given the number addRequestRow is about to take, so request and
// nurse request numbers match. The log book entry and the bill then carry that nurse number.
qint64 CancellationTest::inPatientCharge(Line line)
{
    line.nurseRequestNum = QString::number(m_nextRequest);
    const qint64 number = addRequestRow(line);
    addLogBook(line);
    addBill(QStringLiteral("I"), line);
    return number;
}

// A visit charge gets a request row and an "O" bill, with no log book entry.
qint64 CancellationTest::outPatientCharge(const Line &line)
{
    const qint64 number = addRequestRow(line);
    addBill(QStringLiteral("O"), line);
    return number;
}

qint64 CancellationTest::inPatientExam()
{
    return inPatientCharge({"H0001", OpenAdmission, "C100J", "NU", "0001", 1, "1500.00", {}});
}

// The ward request is written first, and the line keeps the ward's own number W5001 as its nurse
// request number.
qint64 CancellationTest::inPatientWardExam()
{
    const Line line {"H0001", OpenAdmission, "C101J", "NU", "0002", 1, "2500.00", "W5001"};
    addProcessedWardRequest(line);
    const qint64 number = addRequestRow(line);
    addBill(QStringLiteral("I"), line);
    return number;
}

// A supply gets a log book entry and a stock card line at location 224 but no bill; the nurse
// number is read before addRequestRow advances it.
qint64 CancellationTest::inPatientSupply()
{
    Line line {"H0001", OpenAdmission, "C102J", "MN", "PH100", 2, "11.00", {}};
    line.nurseRequestNum = QString::number(m_nextRequest);
    addLogBook(line);
    addStockCard(line, QStringLiteral("224"));
    return addRequestRow(line);
}

qint64 CancellationTest::inPatientWardFee()
{
    const Line line {"H0001", OpenAdmission, "C108J", "MD", "D01", 1, "800.00", "W5002"};
    addProcessedWardRequest(line);
    const qint64 number = addRequestRow(line);
    addBill(QStringLiteral("I"), line);
    return number;
}

// Charged against a receipt whose OR number is the line's reference, with no bill.
qint64 CancellationTest::inPatientCashBasis()
{
    const Line line {"H0001", OpenAdmission, "OR778899", "NU", "0001", 1, "1500.00", {}};
    addReceipt(line.refNum, QString(), line.itemId, line.amount);
    return addRequestRow(line);
}

// The same charge as inPatientExam, but on the admission that has discharge and billing dates.
qint64 CancellationTest::closedAccountExam()
{
    return inPatientCharge({"H0002", ClosedAdmission, "C103J", "NU", "0001", 1, "1500.00", {}});
}

// The walk-in's hospital and admission numbers are both W1001, and its reference is the receipt's
// OR number.
qint64 CancellationTest::walkInExam()
{
    const Line line {"W1001", WalkIn, "OR5001", "NU", "0002", 1, "2500.00", {}};
    addReceipt(line.refNum, QString(), line.itemId, line.amount);
    return addRequestRow(line);
}

qint64 CancellationTest::outPatientExam()
{
    return outPatientCharge({"H0003", Visit, "C104J", "NU", "0001", 1, "1500.00", {}});
}

// Shares reference C104J with outPatientExam, so one slip holds an exam and a fee.
qint64 CancellationTest::outPatientFee()
{
    return outPatientCharge({"H0003", Visit, "C104J", "MD", "D01", 1, "500.00", {}});
}

qint64 CancellationTest::outPatientWardSupply()
{
    const Line line {"H0003", Visit, "C109J", "MN", "PH100", 2, "11.00", "W7001"};
    addProcessedWardRequest(line);
    addStockCard(line, QStringLiteral("224"));
    return addRequestRow(line);
}

qint64 CancellationTest::assessedVisitExam()
{
    const Line line {"H0003", AssessedVisit, "NU7", "NU", "0002", 1, "2500.00", {}};
    // The receipt's OR number differs from the line's reference, which is given as the receipt's
    // assessment number.
    addReceipt(QStringLiteral("OR5002"), line.refNum, line.itemId, line.amount);
    return addRequestRow(line);
}

qint64 CancellationTest::lowerCaseReferenceExam()
{
    // The reference is lower case; everything else matches outPatientExam.
    return outPatientCharge({"H0003", Visit, "or6001", "NU", "0001", 1, "1500.00", {}});
}

// Fills a cancellation request from the search header the window would show, with this clerk and
// department NU. When the number has no header, it records a test failure and returns a default
// request.
RequestCancellation::Request CancellationTest::windowValues(qint64 requestNum)
{
    const std::optional<CancelRequestHeader> header
        = CancelRequestSearch(connection()).header(QString::number(requestNum));
    // Drops the header query from the log, so only the cancellation's own calls are inspected.
    db::CallLog::instance().clear();
    RequestCancellation::Request request;
    if (!header) {
        ADD_FAILURE() << "no header for request " << requestNum;
        return request;
    }
    request.roomId = header->roomId;
    request.chargeSlip = header->refNum;
    request.admissionNumber = header->admNo;
    request.hospitalNumber = header->hospNo;
    request.requestNum = header->requestNum;
    request.nurseRequestNum = header->nurseRequestNum;
    request.itemCode = header->itemId;
    request.employeeCode = ClerkCode;
    request.deptCode = QStringLiteral("NU");
    return request;
}

void CancellationTest::addConsent(const QString &idNum)
{
    data.insert(QStringLiteral("LABORATORY..tbLabCancelBilled"),
                {{"IdNum", idNum}, {"ConsentDate", "2026-12-05 09:00:00"}, {"UserID", "LAB01"}});
}

// Deleting first keeps one rights row per clerk. The helper connection is closed before the
// insert, and the log is cleared afterwards.
void CancellationTest::setClerkRights(const QString &rights)
{
    db::Connection helper(data.path());
    helper.execute(QStringLiteral("DELETE FROM tbNuclearUserRights WHERE EmployeeID = ?"), {ClerkCode});
    helper.Close();
    data.insert(QStringLiteral("tbNuclearUserRights"), {{"EmployeeID", ClerkCode}, {"EmployeeRights", rights}});
    db::CallLog::instance().clear();
}

// Only calls logged with Origin::Program are listed, in the order they were made.
QStringList CancellationTest::calledProcedures()
{
    QStringList names;
    for (const db::CallLogEntry &entry : db::CallLog::instance().calls(db::Origin::Program)) {
        names << entry.name;
    }
    return names;
}

// Returns the values of the first program call with this name, or an empty list when there was
// none.
QList<Value> CancellationTest::valuesOf(const QString &procedure)
{
    for (const db::CallLogEntry &entry : db::CallLog::instance().calls(db::Origin::Program)) {
        if (entry.name == procedure) {
            return entry.values;
        }
    }
    return {};
}
