// Fixture data, sign-in and component set-up for the out-patient request tests.
#include "OutRequestFixture.h"

#include "core/Globals.h"
#include "outpatient/OutRequestEntry.h"
#include "platform/db/CallLog.h"
#include "platform/ui/ModalRunner.h"
#include "support/CallLogTexts.h"
#include "support/ChargeLineKeys.h"
#include "support/Keyboard.h"
#include "support/ProgramSignIn.h"
#include "support/RequestCatalogue.h"
#include "support/RequestComponents.h"
#include "support/RequestSaveCalls.h"

// These values repeat the literals the constructor inserts below; a change here without the
// matching insert leaves the tests pointing at rows that do not exist.
const QString OutRequestTest::Visit = QStringLiteral("500101B");
const QString OutRequestTest::VisitHospNum = QStringLiteral("0000109");
const QString OutRequestTest::OtherVisit = QStringLiteral("500102B");
const QString OutRequestTest::Receipt = QStringLiteral("OR0012345");
const QString OutRequestTest::WalkIn = QStringLiteral("W1001");
// Taken from the same employee record the constructor adds and signs in with, so expected user
// codes follow that record.
const QString OutRequestTest::ClerkCode = QString::fromLatin1(suitetest::Clerk.code);
const QString OutRequestTest::ClerkName = QString::fromLatin1(suitetest::Clerk.name);

namespace {

// Writes the person row and the visit row under the same hospital number; the company fills both
// AccountNum and Company, so an empty string leaves both empty, as for 500102B.
void addVisit(TestDataFolder &data, const char *idNum, const char *hospNum, const char *last, const char *first,
              const char *middle, const char *doctor, const char *company)
{
    data.insert("PATIENT_DATA..tbMaster",
                {{"HospNum", hospNum},
                 {"LastName", last},
                 {"FirstName", first},
                 {"MiddleName", middle},
                 {"Sex", "F"},
                 {"BirthDate", "1990-03-15"},
                 {"BloodType", "A+"}});
    data.insert("PATIENT_DATA..tbOutPatient",
                {{"IdNum", idNum},
                 {"HospNum", hospNum},
                 {"AdmDate", "2026-12-05 08:10:00"},
                 {"DoctorID1", doctor},
                 {"AccountNum", company},
                 {"Company", company}});
}

// Every row gets hospital number 0000109, patient type O, revenue NU and the same remarks, user
// and date; only the arguments vary.
void addWardRequest(TestDataFolder &data, const char *number, const char *idNum, const char *item,
                    const char *description, int quantity, const char *amount, const char *status)
{
    const TestDataFolder::Row row {
        {"RequestNum", number},       {"IdNum", idNum},       {"HospNum", "0000109"},
        {"PatientType", "O"},         {"RevenueID", "NU"},    {"ItemID", item},
        {"Description", description}, {"Quantity", quantity}, {"Amount", amount},
        {"Remarks", "FASTING"},       {"UserID", "3101"},     {"RequestDate", "2026-12-05 09:15:00"},
        {"RecordStatus", status}};
    // The identical row goes into both tables, so each request and its log entry agree field for
    // field.
    data.insert("STATION..tbNurseCommunicationFile", row);
    data.insert("STATION..tbNurseLogBook", row);
}

} // namespace

OutRequestTest::OutRequestTest()
{
    suitetest::addEmployee(data, suitetest::Clerk);
    suitetest::addEmployee(data, suitetest::Nurse);
    suitetest::addHospitalRecord(data);
    requestdata::addCatalogue(data);
    addVisit(data, "500101B", "0000109", "TAN", "LEA", "SY", "D02", "ACME CORP");
    addVisit(data, "500102B", "0000110", "CRUZ", "BEN", "ONG", "D01", "");
    addWardRequest(data, "WR-1", "500101B", "BS01", "BONE SCAN, WHOLE BODY", 1, "5000", "");
    // Amount is the line total: quantity 2 at 1500 each gives 3000.
    addWardRequest(data, "WR-2", "500101B", "TH02", "THYROID SCAN WITH UPTAKE", 2, "3000", "");
    // WR-0 and WR-3 carry the same item; only WR-0 has status X, and the header names WR-3, not
    // WR-0, as pending.
    addWardRequest(data, "WR-0", "500101B", "RS03", "RENAL SCAN (DTPA)", 1, "3900", "X");
    addWardRequest(data, "WR-3", "500101B", "RS03", "RENAL SCAN (DTPA)", 1, "3900", "");
    addWardRequest(data, "WR-9", "500102B", "BS01", "BONE SCAN, WHOLE BODY", 1, "5000", "");
    // One receipt row per paid item, both under OR0012345, with W1001 as both hospital and visit
    // number and D01 as doctor.
    for (const auto &[item, name, amount] :
         {std::tuple {"BS01", "BONE SCAN, WHOLE BODY", "4500"}, {"TH02", "THYROID SCAN WITH UPTAKE", "1234.57"}}) {
        data.insert("BILLING..tbCashReceipt",
                    {{"ORNumber", "OR0012345"},
                     {"TransDate", "2026-12-05 09:05:00"},
                     {"HospNum", "W1001"},
                     {"IdNum", "W1001"},
                     {"PatientName", "RAMIREZ, ELENA DIAZ"},
                     {"RevenueID", "NU"},
                     {"ItemID", item},
                     {"Description", name},
                     {"Amount", amount},
                     {"DoctorID", "D01"}});
    }

    // If sign-in fails the constructor stops here, leaving the department globals unset and the
    // components unconnected.
    if (!signInProgramWide(ui, data, suitetest::Clerk)) {
        return;
    }
    gDeptCode = QStringLiteral("NU");
    gRevenueID = QStringLiteral("NU");
    requestdata::connectComponents(data);
    // Cleared last, so loggedTexts and calledProcedures report only what a test itself does, not
    // the set-up's calls.
    db::CallLog::instance().clear();
}

OutRequestTest::~OutRequestTest()
{
    // The window is unloaded first, while its components, connection and session still exist; then
    // those go and the globals are cleared so the next test starts blank.
    ui::DefaultInstance<frmOutRequest>().forceUnload();
    requestdata::releaseComponents();
    gConnection.reset();
    gSession.reset();
    gEmployeeCode.clear();
    gDeptCode.clear();
    gRevenueID.clear();
    qunsetenv("VINTREL_DATA");
}

frmOutRequest &OutRequestTest::loadCharge(const QString &visit)
{
    // Prepare sets the window up for this way in, then load runs its loading without showing it;
    // the caller gets the pointer prepareCharge returned.
    frmOutRequest *form = OutRequestEntry::prepareCharge(visit);
    form->load();
    return *form;
}

frmOutRequest &OutRequestTest::loadWardRequest(const QString &visit, const QString &nurse, const QString &remarks)
{
    frmOutRequest *form = OutRequestEntry::prepareWardRequest(visit, nurse, remarks);
    form->load();
    return *form;
}

// Unlike loadCharge and loadWardRequest, no load call follows prepareCash here.
frmOutRequest &OutRequestTest::loadCash(const QString &receipt)
{
    CashPatient walkIn;
    walkIn.hospitalNumber = WalkIn;
    walkIn.age = QStringLiteral("52");
    walkIn.lastName = QStringLiteral("RAMIREZ");
    walkIn.firstName = QStringLiteral("ELENA");
    walkIn.middleName = QStringLiteral("DIAZ");
    walkIn.sex = QStringLiteral("F");
    walkIn.doctorCode = QStringLiteral("D01");
    walkIn.doctorName = QStringLiteral("SANTOS, ANA LIM");
    return *OutRequestEntry::prepareCash(receipt, walkIn);
}

void OutRequestTest::showOpen(frmOutRequest &form, const std::function<void(frmOutRequest &)> &script)
{
    // The handler is registered before showModal so it is waiting when the window comes up; a
    // hidden lblOrNum marks a charge or ward entry, and only those get the first line's editor
    // opened before the script.
    ui.onModal<frmOutRequest>([script](frmOutRequest &window) {
        if (window.lblOrNum->isHidden()) { // not a cash entry
            startLines(window);
        }
        script(window);
        // Unloading a window the script left open lets showModal return instead of waiting on it.
        if (window.isLoaded()) {
            window.forceUnload();
        }
    });
    ui::showModal(form);
}

void OutRequestTest::startLines(frmOutRequest &form)
{
    // Focus goes to the grid before the click handler runs, as a clerk's click on the current cell
    // would leave it.
    form.grdPackage->setFocus();
    form.chargeGrid().grdPackage_Click();
}

void OutRequestTest::pickFromCatalogList(const QString &search)
{
    keys::pickFromCatalogList(ui, search);
}

void OutRequestTest::setCounters(qint64 chargeSlip, qint64 requestNum)
{
    savecalls::setCounters(data, chargeSlip, requestNum);
}

QStringList OutRequestTest::loggedTexts()
{
    return calllog::texts();
}

QStringList OutRequestTest::calledProcedures()
{
    return calllog::procedures();
}
