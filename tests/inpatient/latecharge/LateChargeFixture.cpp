// Fixture data, sign-in and component set-up for the late-charge tests.
#include "LateChargeFixture.h"

#include "core/Globals.h"
#include "platform/db/CallLog.h"
#include "platform/ui/ModalRunner.h"
#include "support/CallLogTexts.h"
#include "support/ChargeLineKeys.h"
#include "support/Keyboard.h"
#include "support/ProgramSignIn.h"
#include "support/RequestCatalogue.h"
#include "support/RequestComponents.h"
#include "support/RequestSaveCalls.h"

// These ids must match the rows the constructor inserts: Admission is "250010" with hospital
// number "H0010", and the closed, unknown-room and class-B ids are the next three rows.
const QString LateChargeTest::Admission = QStringLiteral("250010");
const QString LateChargeTest::AdmissionHospNum = QStringLiteral("H0010");
const QString LateChargeTest::ClosedAdmission = QStringLiteral("250011");
const QString LateChargeTest::UnknownRoomAdmission = QStringLiteral("250012");
const QString LateChargeTest::ClassBAdmission = QStringLiteral("250013");
// Code and name come from the same employee record that the constructor adds and then signs in, so
// saved rows carry this code.
const QString LateChargeTest::ClerkCode = QString::fromLatin1(suitetest::Clerk.code);
const QString LateChargeTest::ClerkName = QString::fromLatin1(suitetest::Clerk.name);

namespace {

// Holds one admission as a master row and a patient row. A null `billed` means the admission is
// not billed. `lateCharges` goes unchanged into the LateCharges column, so it may be true, false
// or null.
struct Admitted
{
    const char *idNum;
    const char *hospNum;
    const char *last;
    const char *first;
    const char *middle;
    const char *room;
    Value billed;
    Value lateCharges;
    const char *account;
    const char *age;
};

// Writes the master row first, then the patient row linked to it by hospNum. Sex and birth date
// are the same for every patient.
void addAdmission(TestDataFolder &data, const Admitted &a)
{
    data.insert("PATIENT_DATA..tbMaster",
                {{"HospNum", a.hospNum},
                 {"LastName", a.last},
                 {"FirstName", a.first},
                 {"MiddleName", a.middle},
                 {"Sex", "M"},
                 {"BirthDate", "1980-03-15"}});
    // The discharge date is set only for a billed admission, so 260020 has neither date. Company
    // is blank when the trimmed account is "-": " - " gives "", while "ACME CORP" is copied as it
    // is.
    data.insert("PATIENT_DATA..tbPatient",
                {{"IdNum", a.idNum},
                 {"HospNum", a.hospNum},
                 {"AdmDate", "2026-11-20 08:30:00"},
                 {"DcrDate", a.billed.isNull() ? Value() : Value("2026-11-28 10:00:00")},
                 {"BillingDate", a.billed},
                 {"RoomID", a.room},
                 {"DoctorID1", "D01"},
                 {"AccountNum", a.account},
                 {"Company", QString::fromLatin1(a.account).trimmed() == "-" ? "" : a.account},
                 {"Age", a.age},
                 {"Weight", "70 KG"},
                 {"Height", "170 CM"},
                 {"LateCharges", a.lateCharges}});
}

} // namespace

// Data comes before sign-in. The call log is cleared last, so loggedTexts and calledProcedures
// show only what the test itself runs.
LateChargeTest::LateChargeTest()
{
    suitetest::addEmployee(data, suitetest::Clerk);
    suitetest::addHospitalRecord(data);
    requestdata::addCatalogue(data);
    // All four billed admissions share this billing time; 260020 gets a null Value so that it
    // stays unbilled.
    const Value billed("2026-11-28 08:00:00");
    for (const Admitted &admitted : {
             Admitted {"250010", "H0010", "BAUTISTA", "CARLO", "REYES", "401", billed, true, " - ", "60"},
             Admitted {"250011", "H0011", "BAUTISTA", "DIANA", "LIM", "301", billed, false, " - ", "55"},
             Admitted {"250012", "H0012", "CASTRO", "ELMER", "SY", "999", billed, true, " - ", "40"},
             Admitted {"250013", "H0013", "CASTRO", "FE", "ONG", "301", billed, Value(), "ACME CORP", ""},
             Admitted {"260020", "H0020", "BAUTISTA", "GINA", "UY", "301", Value(), true, " - ", "30"},
         }) {
        addAdmission(data, admitted);
    }

    // If sign-in fails, the department, revenue and components stay unset for the test.
    if (!signInProgramWide(ui, data, suitetest::Clerk)) {
        return;
    }
    // Department and revenue are both "NU", and the saved calls pass that code for exam lines.
    gDeptCode = QStringLiteral("NU");
    gRevenueID = QStringLiteral("NU");
    requestdata::connectComponents(data);
    db::CallLog::instance().clear();
}

// Undoes the constructor: the windows are unloaded, the components released, the program-wide
// globals reset or cleared and the environment variable removed, so the next test starts with none
// set.
LateChargeTest::~LateChargeTest()
{
    ui::DefaultInstance<frmReceivableEntry>().forceUnload();
    ui::DefaultInstance<frmReceivableSearch>().forceUnload();
    requestdata::releaseComponents();
    gConnection.reset();
    gSession.reset();
    gEmployeeCode.clear();
    gDeptCode.clear();
    gRevenueID.clear();
    qunsetenv("VINTREL_DATA");
}

// Clears the box and then types the text key by key before Return, so the search runs as it does
// from the keyboard. The kind is set first so the search uses it.
frmReceivableSearch &LateChargeTest::search(int kind, const QString &text)
{
    frmReceivableSearch &list = ui::DefaultInstance<frmReceivableSearch>();
    list.cmbSearch->setListIndex(kind);
    list.txtSearch->setText(QString());
    QTest::keyClicks(list.txtSearch.get(), text);
    QTest::keyClick(list.txtSearch.get(), Qt::Key_Return);
    return list;
}

// PatIdNum and PatientType "I" are set before load() because load reads them. The window is never
// shown.
frmReceivableEntry &LateChargeTest::loadEntry(const QString &admission)
{
    frmReceivableEntry &entry = ui::DefaultInstance<frmReceivableEntry>();
    entry.PatIdNum = admission;
    entry.PatientType = QStringLiteral("I");
    entry.load();
    return entry;
}

// The modal handler must be registered before Select is clicked, because it runs when the click
// shows the entry. If the row is missing, ASSERT_GT returns before either step. forceUnload closes
// an entry the script left open.
void LateChargeTest::selectAndRun(frmReceivableSearch &list, const QString &admission,
                                  const std::function<void(frmReceivableEntry &)> &script)
{
    const int row = rowOf(list, admission);
    ASSERT_GT(row, 0) << admission.toStdString() << " is not listed";
    ui.onModal<frmReceivableEntry>([script](frmReceivableEntry &entry) {
        startLines(entry);
        script(entry);
        if (entry.isLoaded()) {
            entry.forceUnload();
        }
    });
    list.grdTable->setRow(row);
    list.cmdSelect->click();
}

// Focus goes to the grid first, and the click then opens the editor on the first line's
// Department.
void LateChargeTest::startLines(frmReceivableEntry &entry)
{
    entry.grdPackage->setFocus();
    entry.chargeGrid().grdPackage_Click();
}

// Starts at row 1 to skip the header row and compares column 2, the admission number. The -1 it
// returns when nothing matches fails selectAndRun's ASSERT_GT.
int LateChargeTest::rowOf(frmReceivableSearch &list, const QString &admission)
{
    ui::FlexGrid *grid = list.grdTable.get();
    for (int row = 1; row < grid->Rows(); ++row) {
        if (grid->TextMatrix(row, 2) == admission) {
            return row;
        }
    }
    return -1;
}

void LateChargeTest::pickFromCatalogList(const QString &search)
{
    keys::pickFromCatalogList(ui, search);
}

// Item lines have no catalog pick: the code is typed straight in.
void LateChargeTest::keyExam(const QString &pick, const QString &typeKey)
{
    pickFromCatalogList(pick);
    keys::chargeExam(typeKey);
}

void LateChargeTest::keyFee(const QString &department, const QString &pick, const QString &amount)
{
    pickFromCatalogList(pick);
    keys::chargeFee(department, amount);
}

void LateChargeTest::keyItem(const QString &department, const QString &code, const QString &quantity)
{
    keys::chargeItem(department, code, quantity);
}

// The box is emptied first so that an earlier code cannot prefix the new one. Enter then commits
// it.
void LateChargeTest::nameDoctor(frmReceivableEntry &entry, const QString &code)
{
    entry.txtDoctorID->setFocus();
    entry.txtDoctorID->setText(QString());
    keys::type(code);
    keys::press(Qt::Key_Return);
}

// Sets the next slip and request numbers. setCounters(500, 900) gives slip "C500J" and a first
// request of 900.
void LateChargeTest::setCounters(qint64 chargeSlip, qint64 requestNum)
{
    savecalls::setCounters(data, chargeSlip, requestNum);
}

QStringList LateChargeTest::loggedTexts()
{
    return calllog::texts();
}

QStringList LateChargeTest::calledProcedures()
{
    return calllog::procedures();
}
