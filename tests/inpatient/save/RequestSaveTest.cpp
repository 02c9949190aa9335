// The request save: the calls of each mode and kind of line, the rows they leave, atomicity under a
// failure at every step, and two workstations saving at once.
#include "inpatient/RequestSave.h"

#include "SaveFixture.h"
#include "administration/RequestCancellation.h"
#include "core/Globals.h"
#include "inpatient/RequestLoader.h"
#include "inpatient/WardRequestStatus.h"
#include "platform/db/CallLog.h"
#include "platform/db/DbError.h"
#include "platform/db/LockWait.h"
#include "platform/db/StatementFault.h"
#include "platform/suite/ChartAdmission.h"
#include "platform/suite/clsMedItem.h"
#include "results/ResultStore.h"
#include "results/frmResultEntry.h"
#include "support/RequestSaveCalls.h"
#include "support/SaveWorkstations.h"
#include "support/StatementFaults.h"

#include <QSet>

namespace {

using Mode = RequestSave::Mode;

// Exam is an ordinary billed exam line: department NU, code 0001, price 1500, quantity 1, amount
// 1500.00. Most cases below are built from it.
const ChargeLine Exam = chargeLine("NU", "0001", "BONE SCAN", "1500", "1", "1500.00");
// Same shape as Exam with quantity 2 and amount 2500.00, plus a STAT argument; tests mostly use it
// as a second, different exam code (0002).
const ChargeLine StatExam = chargeLine("NU", "0002", "THYROID SCAN", "1250", "2", "2500.00", "", "STAT");
// A professional-fee line with empty price and quantity cells. The saves send its quantity as '0',
// and a regular save writes it no request row.
const ChargeLine ReadersFee = chargeLine("FN", "D01", "(PF) DR. SANTOS, ANA", "", "", "500.00");
// A stock line whose seventh argument, 179, is the line's location, as the later stock case shows
// by overriding it through supply.location. Outside cash basis it goes to the stock card instead
// of the bill.
const ChargeLine Supply = chargeLine("MN", "PH100", "PARACETAMOL 500MG TAB", "5.5", "2", "11.00", "179");

// A line of a ward's request under its request number.
ChargeLine wardLine(ChargeLine line, const QString &wardRequestNumber)
{
    line.origin = ChargeLine::Origin::Ward;
    line.wardRequestNumber = wardRequestNumber;
    return line;
}

// The row counts one save is expected to leave, compared table by table after the save.
struct Written
{
    int requests; // NUCLEAR..tbNucMaster
    // Counted as a difference because addWardRequest seeds a log-book row of its own before the
    // save. A ward save closes that row instead of adding one, so it expects 0 here.
    int logBook; // STATION..tbNurseLogBook, rows added by the save
    int bills; // BILLING..tbPatientCharges
    int stockCard; // INVENTORY..tbInvStockCard
};

// One parameter row: mode, the single line saved, the ordered procedure names (savecalls
// constants) and the rows written.
struct SaveCase
{
    const char *name;
    Mode mode;
    ChargeLine line;
    QStringList calls; // the procedures called, in order
    Written written;
};

// Parameterised over saveCases; SaveTest supplies the data, connection, call log and the request()
// builder.
class SaveByModeAndLine
    : public SaveTest
    , public ::testing::WithParamInterface<SaveCase>
{
};

using namespace savecalls;

// Saves one line in one mode and checks both the calls made and the rows left. Ward cases first
// seed a pending ward request that matches the line, so the status and check procedures find it.
TEST_P(SaveByModeAndLine, callsAndRows)
{
    const SaveCase &c = GetParam();
    ChargeLine line = c.line;
    if (c.mode == Mode::WardRequest) {
        line = wardLine(line, QStringLiteral("W5001"));
        addWardRequest(line.wardRequestNumber, line.department, line.code);
    }
    // Taken after the seeding so the ward request's own log-book row is not counted as written by
    // the save.
    const int logBookBefore = data.count(QStringLiteral("STATION..tbNurseLogBook"));

    // A fresh RequestSave per save; connection() and stockCard() come from the fixture.
    const RequestSave::Result result = RequestSave(connection(), stockCard()).save(request(c.mode, {line}));

    // Fatal, so no call or row checks run against a save that wrote nothing.
    ASSERT_TRUE(result.saved);
    EXPECT_EQ(calledProcedures(), c.calls);
    // The request table is named without a database prefix, unlike the other three tables.
    EXPECT_EQ(data.count(QStringLiteral("tbNucMaster")), c.written.requests);
    EXPECT_EQ(data.count(QStringLiteral("STATION..tbNurseLogBook")) - logBookBefore, c.written.logBook);
    EXPECT_EQ(data.count(QStringLiteral("BILLING..tbPatientCharges")), c.written.bills);
    EXPECT_EQ(data.count(QStringLiteral("INVENTORY..tbInvStockCard")), c.written.stockCard);
    if (c.mode == Mode::WardRequest) {
        // The ward's request and log-book rows are closed under the new slip.
        for (const char *table : {"STATION..tbNurseCommunicationFile", "STATION..tbNurseLogBook"}) {
            // Status and reference are checked in one scalar: X marks the ward row closed, and C1J
            // is the slip drawn from the fixture's starting counter of 1 (C<counter>J, as C1234J
            // below).
            EXPECT_EQ(data.scalar(QStringLiteral("SELECT RecordStatus || '/' || ReferenceNum FROM %1 WHERE "
                                                 "RequestNum = 'W5001'")
                                      .arg(QLatin1String(table))),
                      Value(QStringLiteral("X/C1J")))
                << table;
        }
        // The closed log-book row records the clerk who processed it.
        EXPECT_EQ(
            data.scalar(QStringLiteral("SELECT ProcessBy FROM STATION..tbNurseLogBook WHERE RequestNum = 'W5001'")),
            Value(ClerkCode));
    }
}

// In regular mode an exam is requested, logged and billed. The fee is logged and billed without a
// request row. Stock is logged and posted to the stock card before its request, with no bill. Ward
// mode starts with WardStatus and replaces the log-book insert with the two check calls, so it
// adds no log-book rows. Cash basis draws no slip number and writes neither bill nor stock card.
const QList<SaveCase> saveCases {
    {"RegularExam", Mode::Regular, Exam, {SlipCounter, RequestCounter, AddRequest, LogBook, Bill}, {1, 1, 1, 0}},
    {"RegularFee", Mode::Regular, ReadersFee, {SlipCounter, RequestCounter, LogBook, Bill}, {0, 1, 1, 0}},
    {"RegularStock",
     Mode::Regular,
     Supply,
     {SlipCounter, RequestCounter, LogBook, StockCard, AddRequest},
     {1, 1, 0, 1}},
    {"WardExam",
     Mode::WardRequest,
     Exam,
     {WardStatus, SlipCounter, RequestCounter, AddRequest, CheckRequest, CheckLogBook, Bill},
     {1, 0, 1, 0}},
    {"WardFee",
     Mode::WardRequest,
     ReadersFee,
     {WardStatus, SlipCounter, RequestCounter, AddRequest, CheckRequest, CheckLogBook, Bill},
     {1, 0, 1, 0}},
    {"WardStock",
     Mode::WardRequest,
     Supply,
     {WardStatus, SlipCounter, RequestCounter, AddRequest, CheckRequest, CheckLogBook, StockCard},
     {1, 0, 0, 1}},
    {"CashExam", Mode::CashBasis, Exam, {RequestCounter, AddRequest, LogBook}, {1, 1, 0, 0}},
    {"CashFee", Mode::CashBasis, ReadersFee, {RequestCounter, AddRequest, LogBook}, {1, 1, 0, 0}},
    {"CashStock", Mode::CashBasis, Supply, {RequestCounter, AddRequest, LogBook}, {1, 1, 0, 0}},
};

// The test name is each case's name, for example RegularExam.
INSTANTIATE_TEST_SUITE_P(Save, SaveByModeAndLine, ::testing::ValuesIn(saveCases),
                         [](const ::testing::TestParamInfo<SaveCase> &info) { return info.param.name; });

// A regular request with one exam line and the counters at 1234 and 77: every statement in order,
// with the values the procedures receive.
TEST_F(SaveTest, regularExamSendsTheCallTextsInOrder)
{
    // Slip counter 1234 and request counter 77. The slip becomes C1234J and the one line gets
    // request number 77.
    setCounters(1234, 77);

    const RequestSave::Result result = RequestSave(connection(), stockCard()).save(request(Mode::Regular, {Exam}));

    // The result reports the slip it drew, in the form shown.
    EXPECT_EQ(result.chargeSlipNumber, QStringLiteral("C1234J"));
    // The whole statement log in order. Server date first, then each counter read by a SELECT
    // followed by its increment procedure. In regular mode the tenth AddRequest value repeats the
    // request number (77), where ward mode sends the ward's request number. The bill's date is the
    // server date as month/day/year with 12-hour time.
    EXPECT_EQ(loggedTexts(),
              QStringList({
                  QStringLiteral("select getdate() as [server date]"),
                  QStringLiteral("SELECT chargeslip FROM tbNucSlip"),
                  QStringLiteral("sp_Nuclear_IncRefNum"),
                  QStringLiteral("SELECT requestnum FROM tbNucSlip"),
                  QStringLiteral("sp_Nuclear_IncRequestNum"),
                  QStringLiteral("sp_Nuclear_AddRequest 'H0001','260001','77','0001','1500','D01','I','C1234J','1203',"
                                 "'77','','1','','NU'"),
                  QStringLiteral("sp_addnurselogbook 'H0001','260001','0001','BONE SCAN','1500','1203','1203','C1234J',"
                                 "'NU','I','77','1'"),
                  QStringLiteral("sp_addbill 'I','260001','12/05/2026 02:07:09 PM','C1234J','0001','1500','NU','1203',"
                                 "'1','','','H0001'"),
              }));
    // Both counters moved on by exactly one: 1234 becomes 1235 and 77 becomes 78.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT ChargeSlip || '/' || RequestNum FROM tbNucSlip")),
              Value(QStringLiteral("1235/78")));
    // What the result entry and the cancellation read of the request line, and the bill line.
    EXPECT_EQ(
        data.scalar(QStringLiteral(
            "SELECT RequestNum || '|' || HospNum || '|' || IdNum || '|' || PatientType || '|' || ItemID || '|' || "
            "RevenueID || '|' || Quantity || '|' || RefNum || '|' || NurseRequestNum || '|' || RequestDocCode || "
            "'|' || UserID || '|' || TransDate || '|' || RequestStatus FROM tbNucMaster")),
        Value(QStringLiteral("77|H0001|260001|I|0001|NU|1|C1234J|77|D01|1203|2026-12-05 14:07:09|")));
    // Compared as Money, so how the database stores the decimal does not matter.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT Amount FROM tbNucMaster")).toMoney(), Money::fromInteger(1500));
    // The bill row carries the same slip, item, revenue, quantity and user as the request row.
    EXPECT_EQ(data.scalar(QStringLiteral(
                  "SELECT PatientType || '|' || IdNum || '|' || HospNum || '|' || TransDate || '|' || RefNum || '|' || "
                  "ItemID || '|' || RevenueID || '|' || Quantity || '|' || UserID FROM BILLING..tbPatientCharges")),
              Value(QStringLiteral("I|260001|H0001|2026-12-05 14:07:09|C1234J|0001|NU|1|1203")));
}

// The values of the other calls: the ward variant with its ward number, the cash variant with the
// receipt, the stock card and the professional fee's empty quantity.
TEST_F(SaveTest, variantsSendTheirOwnValues)
{
    // Slip 40 and request 900. The ward exam takes 900 and the fee 901, and the slip counter ends
    // at 41 for the third save below.
    setCounters(40, 900);
    const ChargeLine wardExam = wardLine(Exam, QStringLiteral("W5001"));
    addWardRequest(QStringLiteral("W5001"), QStringLiteral("NU"), QStringLiteral("0001"));
    // A ward exam together with a fee the clerk added; the fee line has no ward request number.
    RequestSave(connection(), stockCard()).save(request(Mode::WardRequest, {wardExam, ReadersFee}));

    const QStringList texts = loggedTexts();
    // Checked with contains rather than by position, since only these texts matter here and the
    // other calls fall between them.
    for (const QString &expected : {
             // The ward exam's AddRequest carries W5001 in the place a regular save fills with the
             // request number.
             QStringLiteral(
                 "sp_Nuclear_AddRequest 'H0001','260001','900','0001','1500','D01','I','C40J','1203','W5001',"
                 "'','1','','NU'"),
             QStringLiteral("sp_checknursecommunicationfile '0','I','NU','0001','260001','W5001'"),
             QStringLiteral("sp_checknurselogbook '0','I','260001','NU','0001','W5001'"),
             QStringLiteral(
                 "sp_Nuclear_AddRequest 'H0001','260001','901','D01','500','D01','I','C40J','1203','','','0',"
                 "'','FN'"),
             QStringLiteral("sp_addbill 'I','260001','12/05/2026 02:07:09 PM','C40J','D01','500','FN','1203','0','','',"
                            "'H0001'"),
         }) {
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    }

    // Emptied so that only the next save's statements are logged.
    db::CallLog::instance().clear();
    RequestSave::Request cash = request(Mode::CashBasis, {Supply});
    // A cash save with no held slip: the log book's reference goes as '' and the request row
    // carries the fixture's receipt OR778899.
    cash.heldChargeSlipNumber = QString();
    RequestSave(connection(), stockCard()).save(cash);
    // mid(3) skips the server-date query and the request counter's SELECT and increment. A cash
    // save draws no slip number, so these are its only three statements before the lines. Request
    // 902 follows the ward save's 901.
    EXPECT_EQ(
        loggedTexts().mid(3),
        QStringList({
            QStringLiteral("sp_Nuclear_AddRequest 'H0001','260001','902','PH100','11','D01','I','OR778899','1203',"
                           "'','','2','','MN'"),
            QStringLiteral("sp_addnurselogbook 'H0001','260001','PH100','PARACETAMOL 500MG TAB','11','1203','1203',"
                           "'','MN','I','902','2'"),
        }));

    db::CallLog::instance().clear();
    // Location 224 on both the line and the request, so the stock card should report source CS.
    ChargeLine supply = Supply;
    supply.location = QStringLiteral("224");
    RequestSave::Request stock = request(Mode::Regular, {supply});
    stock.stockLocation = QStringLiteral("224");
    RequestSave(connection(), stockCard()).save(stock);
    // The stock-card append is logged under the Component origin, apart from the procedure calls.
    // One supply line gives exactly one entry.
    const QList<db::CallLogEntry> components = db::CallLog::instance().calls(db::Origin::Component);
    ASSERT_EQ(components.size(), 1);
    // Slip C41J is next because the cash save drew none. Quantity 2 and amount 11 go unquoted, CS
    // follows from location 224, and the date is sent without seconds in 24-hour form.
    EXPECT_EQ(
        components.first().text(),
        QStringLiteral("INVENTORY..spMedItem_AppendStockCard 'H0001','260001','PH100','12/05/2026 14:07','C41J',2,0,"
                       "11,'1203','PRN','','224','','301',0,'CS','CS','',NULL,NULL,NULL,'O'"));
}

// StockSource maps 179 to PH. Both 224 and an empty location give CS.
TEST_F(SaveTest, stockSourceFollowsTheLocation)
{
    EXPECT_EQ(RequestSave::StockSource(QStringLiteral("179")), QStringLiteral("PH"));
    EXPECT_EQ(RequestSave::StockSource(QStringLiteral("224")), QStringLiteral("CS"));
    EXPECT_EQ(RequestSave::StockSource(QString()), QStringLiteral("CS"));
    RequestSave::Request stock = request(Mode::Regular, {Supply});
    stock.stockLocation = QStringLiteral("179");
    // Location 179 reaches the stock-card row as source PH with the slip C1J and quantity 2.
    RequestSave(connection(), stockCard()).save(stock);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT StockSource || '|' || LocationID || '|' || RefNum || '|' || Quantity "
                                         "FROM INVENTORY..tbInvStockCard")),
              Value(QStringLiteral("PH|179|C1J|2")));
}

// Numbers go as plain text; an empty quantity or amount cell as 0.
TEST_F(SaveTest, numbersAsPlainText)
{
    // Padded code and particular, a trailing-zero amount and an empty quantity. They go as 0003,
    // LIVER SCAN, 2.5 and 0.
    const ChargeLine oddCells = chargeLine("NU", " 0003 ", " LIVER SCAN ", "2.50", "", "2.50");
    // An empty amount cell goes as '0'. Request numbers 1 and 2 follow the lines' order from the
    // fixture's starting counter.
    const ChargeLine emptyAmount = chargeLine("NU", "0004", "GALLIUM SCAN", "", "3", "");
    RequestSave(connection(), stockCard()).save(request(Mode::Regular, {oddCells, emptyAmount}));
    const QStringList texts = loggedTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "sp_Nuclear_AddRequest 'H0001','260001','1','0003','2.5','D01','I','C1J','1203','1','','0','','NU'")));
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "sp_addnurselogbook 'H0001','260001','0003','LIVER SCAN','2.5','1203','1203','C1J','NU','I','1','0'")));
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "sp_Nuclear_AddRequest 'H0001','260001','2','0004','0','D01','I','C1J','1203','2','','3','','NU'")));
}

// Lines without a code are neither numbered nor saved; a request of such lines only writes nothing.
TEST_F(SaveTest, linesWithoutCodeAreSkipped)
{
    // No code at all. departmentOnly below has a department but an empty code, and is skipped just
    // the same.
    const ChargeLine empty {};
    const ChargeLine departmentOnly = chargeLine("UR", "", "NUCLEAR SUPPLY", "", "1", "0.00");

    // Full snapshot of every table, so any write, including a counter increment, would show.
    const QString before = data.contents();
    const RequestSave::Result nothing
        = RequestSave(connection(), stockCard()).save(request(Mode::Regular, {empty, departmentOnly}));
    // Not even the server-date query is sent: the check for savable lines comes before any
    // statement.
    EXPECT_FALSE(nothing.saved);
    EXPECT_TRUE(db::CallLog::instance().entries().isEmpty());
    EXPECT_EQ(data.contents(), before);

    // Only Exam and StatExam are numbered, 1 and 2 in line order; the codeless lines in between
    // take no number.
    RequestSave(connection(), stockCard()).save(request(Mode::Regular, {empty, Exam, departmentOnly, StatExam}));
    EXPECT_EQ(calledProcedures().count(RequestCounter), 2);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT group_concat(RequestNum || ':' || ItemID, ',') FROM tbNucMaster")),
              Value(QStringLiteral("1:0001,2:0002")));
}

// A cash-basis save draws no slip number and keeps the one the window holds.
TEST_F(SaveTest, cashBasisDrawsNoSlipNumber)
{
    // Counters 500 and 10. A cash save must leave the slip counter at 500.
    setCounters(500, 10);
    RequestSave::Request cash = request(Mode::CashBasis, {Exam});
    cash.heldChargeSlipNumber = QStringLiteral("C77J");
    const RequestSave::Result result = RequestSave(connection(), stockCard()).save(cash);
    EXPECT_EQ(result.chargeSlipNumber, QStringLiteral("C77J"));
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")), Value(qint64(500)));
    // The request row takes the receipt, while the log book below takes the held slip C77J.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT RefNum FROM tbNucMaster")), Value(QStringLiteral("OR778899")));
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT ReferenceNum FROM STATION..tbNurseLogBook")),
              Value(QStringLiteral("C77J")));
}

// A ward's request is charged once: the save reads the ward's rows again inside its transaction, and
// an item processed or revoked elsewhere since the window loaded it, or gone from the ward's request,
// stops it before it writes anything, naming each item taken (not the lines still waiting, nor a line
// the clerk added).
TEST_F(SaveTest, wardRequestsTakenElsewhereAreNotCharged)
{
    // One refusal case: the state of W5001 when the save starts and the message expected.
    struct Case
    {
        // X and R are treated as taken; an empty status is still pending.
        const char *status; // of W5001's row; null: no row
        // Two lines of the one pending W5001 row also refuse the save, and the expected message
        // names it only once.
        int linesOfW5001;
        const char *says;
    };
    const Case cases[] {
        {"X", 1, "Request W5001 (BONE SCAN) was processed on another workstation."},
        {"R", 1, "Request W5001 (BONE SCAN) was revoked on another workstation."},
        {nullptr, 1, "Request W5001 (BONE SCAN) is no longer pending."},
        {"", 2, "Request W5001 (BONE SCAN) is no longer pending."},
    };
    int admission = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.says);
        // Each case its own admission's ward request: W5001 as the case has it, W5002 still waiting.
        const QString idNum = QStringLiteral("T%1").arg(++admission);
        // Inserts one ward row for this case's admission with the given request number, exam and
        // status.
        const auto wardRow = [&](const char *number, const char *code, const char *status) {
            data.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                        {{"RequestNum", number},
                         {"IdNum", idNum},
                         {"HospNum", HospitalNumber},
                         {"PatientType", "I"},
                         {"RevenueID", "NU"},
                         {"ItemID", code},
                         {"RequestDate", "2026-12-05 09:00:00"},
                         {"RecordStatus", QString::fromLatin1(status)}});
        };
        // W5002 stays pending; its line must not appear in the message.
        wardRow("W5002", "0002", "");
        if (c.status) {
            wardRow("W5001", "0001", c.status);
        }
        RequestSave::Request r = request(Mode::WardRequest, {});
        r.patIdNum = idNum;
        for (int i = 0; i < c.linesOfW5001; ++i) {
            r.lines << wardLine(Exam, QStringLiteral("W5001"));
        }
        // The fee is a line the clerk added with no ward number; it is not named either.
        r.lines << wardLine(StatExam, QStringLiteral("W5002")) << ReadersFee;
        const QString before = data.contents();
        // The save must throw WardRequestsTaken; reaching the next line means it saved.
        try {
            RequestSave(connection(), stockCard()).save(r);
            ADD_FAILURE() << "saved";
        } catch (const WardRequestsTaken &taken) {
            // The message is the per-item sentence followed by the fixed closing text.
            EXPECT_EQ(taken.message(),
                      QString::fromLatin1(c.says)
                          + QStringLiteral(" Nothing was saved: close this "
                                           "window and open the list again."));
        }
        // Byte-for-byte unchanged, and no transaction is left open on the connection.
        EXPECT_EQ(data.contents(), before);
        EXPECT_FALSE(connection().inTransaction());
    }
}

// Two workstations charge the same ward request at once: the save that waits for the other's reads
// the request again once it may go on, finds it charged, and writes nothing. On a server the ward's
// rows are what it waits for.
TEST_F(SaveTest, aWardRequestChargedWhileTheSaveWaitedIsNotChargedAgain)
{
    // One pending ward request, W5001 exam 0001, with the fixture's default status.
    addWardRequest(QStringLiteral("W5001"), QStringLiteral("NU"), QStringLiteral("0001"));
    // A second connection to the same data file plays the other workstation.
    db::Connection other(data.path());
    // The other workstation processes W5001 inside an open transaction and marks it X with its own
    // slip C9J, holding its locks until commit.
    other.beginTrans();
    other.call(QStringLiteral("sp_Nuclear_WardRequestStatus"), {"I", AdmissionNumber, "W5001", "NU", "0001"});
    other.execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X', ReferenceNum = "
                                 "'C9J' WHERE RequestNum = 'W5001'"));
    // The other workstation commits as soon as this save waits for it.
    struct CommitsTheOther : db::LockWaitObserver
    {
        explicit CommitsTheOther(db::Connection &other)
            : other(other)
        { }
        bool waiting(int) override
        {
            if (other.inTransaction()) {
                other.commitTrans();
            }
            return true;
        }
        void ended() override { }
        db::Connection &other;
    } observer(other);
    // install returns the observer it replaces, which is put back after the save.
    db::LockWaitObserver *const previous = db::LockWaitObserver::install(&observer);
    try {
        RequestSave(connection(), stockCard()).save(request(Mode::WardRequest, {wardLine(Exam, "W5001")}));
        ADD_FAILURE() << "saved";
    } catch (const WardRequestsTaken &taken) {
        EXPECT_EQ(taken.message(),
                  QStringLiteral("Request W5001 (BONE SCAN) was processed on another workstation. "
                                 "Nothing was saved: close this window and open the list again."));
    }
    db::LockWaitObserver::install(previous);
    // The other transaction can only have ended through the observer, which proves the save did
    // wait.
    EXPECT_FALSE(other.inTransaction()) << "the save waited for the other workstation";
    // Neither a request row nor a bill is written.
    EXPECT_EQ(data.count(QStringLiteral("tbNucMaster")), 0);
    EXPECT_EQ(data.count(QStringLiteral("BILLING..tbPatientCharges")), 0);
    // The reference is still C9J: the refused save did not overwrite the other workstation's slip.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT ReferenceNum FROM STATION..tbNurseCommunicationFile")),
              Value(QStringLiteral("C9J")));
}

// A ward line whose exam the clerk changed (0001 requested, 0002 charged): the save closes the ward
// row the line was loaded from and charges the exam as edited; the re-check of the ward's request
// still refuses only a request taken elsewhere, naming the exam the ward asked for.
TEST_F(SaveTest, aWardLineWithAChangedExamClosesTheRowItWasLoadedFrom)
{
    // One case per ward request: the row the line was loaded from and what the save must do with
    // it.
    struct Case
    {
        const char *wardRequest;
        const char *wardStatus; // of the ward's row for 0001 when the save starts
        const char *refused; // the save's message; null: saved
    };
    // W5001 is pending and saves. W5002 is already X, and its refusal names BONE SCAN, the ward's
    // exam, not the THYROID SCAN charged on the line.
    const Case cases[] {
        {"W5001", "", nullptr},
        {"W5002", "X",
         "Request W5002 (BONE SCAN) was processed on another workstation. Nothing was saved: close this "
         "window and open the list again."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wardRequest);
        const QString ward = QString::fromLatin1(c.wardRequest);
        // The fourth argument sets the seeded row's status.
        addWardRequest(ward, QStringLiteral("NU"), QStringLiteral("0001"), QString::fromLatin1(c.wardStatus));
        // Charges exam 0002 while the ward fields keep the requested 0001 and its particular, as a
        // line the clerk changed would.
        ChargeLine line = wardLine(StatExam, ward);
        line.wardDepartment = QStringLiteral("NU");
        line.wardCode = QStringLiteral("0001");
        line.wardParticular = QStringLiteral("BONE SCAN");
        const QString before = data.contents();
        try {
            const RequestSave::Result result
                = RequestSave(connection(), stockCard()).save(request(Mode::WardRequest, {line}));
            // Fatal, so the row checks only run when the case expects a save.
            ASSERT_EQ(c.refused, nullptr) << "saved";
            for (const char *table : {"STATION..tbNurseCommunicationFile", "STATION..tbNurseLogBook"}) {
                // Both ward rows are closed with this save's slip and keep ItemID 0001, the exam
                // they were requested as.
                EXPECT_EQ(data.scalar(QStringLiteral("SELECT RecordStatus || '/' || ReferenceNum || '/' || ItemID "
                                                     "FROM %1 WHERE RequestNum = ?")
                                          .arg(QLatin1String(table)),
                                      {ward}),
                          Value(QStringLiteral("X/%1/0001").arg(result.chargeSlipNumber)))
                    << table;
            }
            // The request row is charged as 0002 and still points back to the ward's request.
            EXPECT_EQ(data.scalar(QStringLiteral("SELECT ItemID || '/' || NurseRequestNum FROM tbNucMaster WHERE "
                                                 "RefNum = ?"),
                                  {result.chargeSlipNumber}),
                      Value(QStringLiteral("0002/") + ward));
        } catch (const WardRequestsTaken &taken) {
            // A refusal in a case meant to save fails here, showing the message.
            ASSERT_NE(c.refused, nullptr) << taken.message().toStdString();
            EXPECT_EQ(taken.message(), QString::fromLatin1(c.refused));
            EXPECT_EQ(data.contents(), before);
        }
    }
}

// The line as the ward's request loads it keeps the ward's exam: when the clerk changed the exam and
// the ward's request was taken meanwhile, the refusal names the exam the ward asked for.
TEST_F(SaveTest, theRefusalOfAWardLineWithAChangedExamNamesTheExamTheWardAskedFor)
{
    // Inserted whole, with description, quantity and amount, so RequestLoader builds the line from
    // it the way the window would.
    data.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                {{"RequestNum", "W5003"},
                 {"IdNum", AdmissionNumber},
                 {"HospNum", HospitalNumber},
                 {"PatientType", "I"},
                 {"RevenueID", "NU"},
                 {"ItemID", "0001"},
                 {"Description", "BONE SCAN"},
                 {"Quantity", 1},
                 {"Amount", "1500.00"},
                 {"RequestDate", "2026-12-05 09:00:00"},
                 {"RecordStatus", ""}});
    // Loads the pending ward lines of the admission; the empty second argument is passed as the
    // window would.
    QList<ChargeLine> lines = RequestLoader(connection()).wardLines(AdmissionNumber, QString());
    ASSERT_EQ(lines.size(), 1);
    // The clerk picks another exam on the line, as the grid's look-up writes it.
    lines[0].code = StatExam.code;
    lines[0].particular = StatExam.particular;
    // Marked processed after loading, through the test data's own connection, as another
    // workstation would.
    data.connection().execute(
        QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X' WHERE RequestNum = 'W5003'"));
    const QString before = data.contents();
    try {
        RequestSave(connection(), stockCard()).save(request(Mode::WardRequest, lines));
        ADD_FAILURE() << "saved";
    } catch (const WardRequestsTaken &taken) {
        EXPECT_EQ(taken.message(),
                  QStringLiteral("Request W5003 (BONE SCAN) was processed on another workstation. "
                                 "Nothing was saved: close this window and open the list again."));
    }
    // Nothing written by the refused save.
    EXPECT_EQ(data.contents(), before);
}

// Once charged, a ward line whose exam the clerk changed (0005 requested, 0002 charged) is followed to
// the ward rows it was charged from: cancelling the charge revokes them, saving a result marks them
// "result saved" and revoking the result marks them processed again. The ward's other exam on the
// same request, charged as requested, is left as the save left it.
TEST_F(SaveTest, theWardRowsOfALineWithAChangedExamFollowItsCancellationAndResult)
{
    // The three ways a charge is followed back to its ward rows.
    enum class Action { Cancel, SaveResult, RevokeResult };
    struct Case
    {
        const char *name;
        Action action;
        // Two letters, the request file's status then the log book's, for the changed exam's rows.
        const char *changed; // "<request file><log book>" statuses of the changed exam's ward rows after
    };
    const Case cases[] {
        {"cancel", Action::Cancel, "RR"},
        {"result save", Action::SaveResult, "WW"},
        {"result revoke", Action::RevokeResult, "XX"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // W601, W602 and W603, one ward request per case.
        const QString ward = QStringLiteral("W60%1").arg(++n);
        // One request with two exams: 0001 is charged as asked and 0005 is changed to 0002.
        addWardRequest(ward, QStringLiteral("NU"), QStringLiteral("0001"));
        addWardRequest(ward, QStringLiteral("NU"), QStringLiteral("0005"));
        ChargeLine changed = wardLine(StatExam, ward);
        changed.wardDepartment = QStringLiteral("NU");
        changed.wardCode = QStringLiteral("0005");
        const RequestSave::Result saved
            = RequestSave(connection(), stockCard()).save(request(Mode::WardRequest, {wardLine(Exam, ward), changed}));
        ASSERT_TRUE(saved.saved);
        const QString slip = saved.chargeSlipNumber;
        // The request number of the changed line, found by its slip and charged item.
        const QString requestNum
            = data.scalar(QStringLiteral("SELECT RequestNum FROM tbNucMaster WHERE RefNum = ? AND ItemID = '0002'"),
                          {slip})
                  .toString();
        // Joins the request file's and log book's status of the one ward item, for example XX.
        const auto statuses = [&](const char *item) {
            const QString code = QString::fromLatin1(item);
            return data
                .scalar(QStringLiteral("SELECT (SELECT RecordStatus FROM STATION..tbNurseCommunicationFile WHERE "
                                       "RequestNum = ? AND ItemID = ?) || (SELECT RecordStatus FROM "
                                       "STATION..tbNurseLogBook WHERE RequestNum = ? AND ItemID = ?)"),
                        {ward, code, ward, code})
                .toString();
        };
        // The save closes both rows of the changed exam, though the line charged 0002.
        ASSERT_EQ(statuses("0005"), QStringLiteral("XX"));

        // Identifies the charged line by request number, admission, ward request, slip and the
        // charged item 0002.
        const ResultStore::Request result {requestNum, AdmissionNumber, ward, slip, QStringLiteral("0002")};
        // Builds the result-entry values from the form design's list. Only the txtCaseNum box
        // answers, with 26-n; every other box is empty.
        const auto saveResult = [&] {
            const QString caseNumber = QStringLiteral("26-%1").arg(n);
            const QList<Value> values = resultSaveValues(
                frmResultEntry::design().saveValues,
                {[&](const QString &box) { return box == QLatin1String("txtCaseNum") ? caseNumber : QString(); },
                 QStringLiteral("I"), requestNum, QStringLiteral("0002"), ClerkCode,
                 QStringLiteral("12/5/2026 2:07:09 PM")});
            return ResultStore(connection())
                .save(ResultStore::CaseLogBook::Department, caseNumber, QStringLiteral("sp_Nuclear_SaveResult"), values,
                      result, QDateTime(QDate(2026, 12, 5), QTime(14, 7, 9)), ClerkCode);
        };
        switch (c.action) {
        case Action::Cancel:
            // Cancels the changed line by slip, request number, ward request and the charged item;
            // the outcome must be Revoked.
            EXPECT_EQ(RequestCancellation(connection(), *gAdmission)
                          .cancel({QStringLiteral("301"), slip, AdmissionNumber, HospitalNumber, requestNum, ward,
                                   QStringLiteral("0002"), ClerkCode, QStringLiteral("NU")}),
                      RequestCancellation::Outcome::Revoked);
            break;
        case Action::SaveResult:
            EXPECT_EQ(saveResult(), ResultStore::SaveOutcome::Saved);
            break;
        case Action::RevokeResult:
            ASSERT_EQ(saveResult(), ResultStore::SaveOutcome::Saved);
            // A result must be saved, with WW shown, before revoking it can turn the rows back to
            // XX.
            ASSERT_EQ(statuses("0005"), QStringLiteral("WW"));
            EXPECT_TRUE(ResultStore(connection()).revoke(result));
            break;
        }
        EXPECT_EQ(statuses("0005"), QLatin1String(c.changed));
        // The exam charged as requested is closed by the save and stays XX whatever happens to the
        // other line.
        EXPECT_EQ(statuses("0001"), QStringLiteral("XX"));
    }
}

// A line counts as a package's when it carries a package code; blanks are no code.
TEST(RequestSaveLines, packageLinesCarryAPackageCode)
{
    // An empty or all-blank package code counts as none; PK01 counts.
    struct Case
    {
        const char *packageCode;
        bool packaged;
    };
    for (const Case &c : {Case {"", false}, Case {"  ", false}, Case {"PK01", true}}) {
        ChargeLine exam;
        exam.code = QStringLiteral("BS01");
        ChargeLine packaged = exam;
        packaged.packageCode = QString::fromLatin1(c.packageCode);
        EXPECT_EQ(RequestSave::HasPackageLines({exam, packaged}), c.packaged) << c.packageCode;
    }
    // An empty list has no package lines.
    EXPECT_FALSE(RequestSave::HasPackageLines({}));
}

// Unused package items are written only with a package line and a first item.
TEST_F(SaveTest, unusedPackageItems)
{
    ChargeLine packaged = Exam;
    packaged.packageCode = QStringLiteral("PK01");
    // Quantity 4 at 5.5 (5,500,000 micros) from location 179 under package PK01.
    const UnusedPackageItem item {"PH100", "MN", "PARACETAMOL 500MG TAB", 4, Money::fromMicros(5500000), "179", "PK01"};
    const UnusedPackageItem emptyItem {};

    struct Case
    {
        QList<ChargeLine> lines;
        QList<UnusedPackageItem> items;
        int written;
    };
    // Two items with a package line write both. An empty first item writes none, even with a good
    // second item. A request without a package line, or without items, writes none.
    const QList<Case> cases {
        {{packaged}, {item, item}, 2},
        {{packaged}, {emptyItem, item}, 0},
        {{Exam}, {item}, 0},
        {{packaged}, {}, 0},
    };
    // Each save adds to the same data, so the expected count accumulates across cases.
    int total = 0;
    for (const Case &c : cases) {
        RequestSave::Request withItems = request(Mode::Regular, c.lines);
        withItems.packageItems = c.items;
        RequestSave(connection(), stockCard()).save(withItems);
        total += c.written;
        EXPECT_EQ(data.count(QStringLiteral("STATION..tbAdmPackageUnused")), total);
    }
    // The first case's save, on slip C1J, sends the price as 5.5 and the quantity as 4.
    EXPECT_TRUE(loggedTexts().contains(QStringLiteral(
        "STATION..sp_Save_PackageItems_Unused '260001','PK01','PH100','MN','4','5.5','179','1203','C1J'")));
}

// What the cancellation sends back to the same procedures: the bill's eleven-value reversal, and the
// ward rows of a saved ward request found again in revoke mode.
TEST_F(SaveTest, cancellationSideOfTheProcedures)
{
    // A saved ward exam on slip C1J, whose bill and ward rows the cancellation side then works on.
    const ChargeLine line = wardLine(Exam, QStringLiteral("W5001"));
    addWardRequest(QStringLiteral("W5001"), QStringLiteral("NU"), QStringLiteral("0001"));
    RequestSave(connection(), stockCard()).save(request(Mode::WardRequest, {line}));

    // A reversal with eleven values, a negative amount and flag D, where the save's bill call
    // sends twelve ending in the hospital number.
    connection().call(QStringLiteral("sp_addbill"),
                      {"I", "260001", "12/05/2026 03:00:00 PM", "C1J", "0001", "-1500", "NU", ClerkCode, "1", "", "D"});
    // The reversal cancels the 1500 exactly, leaving the slip's total at 0.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT SUM(Amount) FROM BILLING..tbPatientCharges WHERE RefNum = 'C1J'"))
                  .toInteger(),
              0);
    // The reversal row still gets H0001, though no hospital number was passed.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT HospNum || '|' || TransFlag FROM BILLING..tbPatientCharges WHERE "
                                         "Amount < 0")),
              Value(QStringLiteral("H0001|D")));

    // The two check procedures in revoke mode ('1'), each with its own argument order.
    for (const auto &[procedure, values] : {std::pair {QStringLiteral("sp_checknursecommunicationfile"),
                                                       QList<Value> {"1", "I", "NU", "0001", "260001", "W5001"}},
                                            std::pair {QStringLiteral("sp_checknurselogbook"),
                                                       QList<Value> {"1", "I", "260001", "NU", "0001", "W5001"}}}) {
        // Must find the row the save closed, carrying its slip.
        db::Recordset row = connection().call(procedure, values);
        ASSERT_FALSE(row.Eof()) << procedure.toStdString();
        EXPECT_EQ(row[QStringLiteral("referencenum")].toString(), QStringLiteral("C1J"));
        // Revoking the found row through the recordset hides it from the next check call.
        row.setField(QStringLiteral("RecordStatus"), QStringLiteral("R"));
        row.Update();
        EXPECT_TRUE(connection().call(procedure, values).Eof()) << "a revoked row is not found again";
    }
}

// A failure at any statement of the save leaves every table and counter as it was.
TEST_F(SaveTest, failureAtEveryStepLeavesNothing)
{
    // One pending ward request, so the ward save in the loop has a row to close.
    addWardRequest(QStringLiteral("W5001"), QStringLiteral("NU"), QStringLiteral("0001"));
    ChargeLine packaged = Supply;
    packaged.packageCode = QStringLiteral("PK01");

    // Every request carries a stock location and one unused package item, so stock-card and
    // package writes are among the statements failed.
    const auto save = [&](Mode mode, const QList<ChargeLine> &lines) {
        RequestSave::Request r = request(mode, lines);
        r.stockLocation = QStringLiteral("179");
        r.packageItems
            = {UnusedPackageItem {"PH100", "MN", "PARACETAMOL", 1, Money::fromMicros(5500000), "179", "PK01"}};
        return RequestSave(connection(), stockCard()).save(r);
    };
    const ChargeLine wardExam = wardLine(Exam, QStringLiteral("W5001"));
    // Regular mode covers exam, fee and a package supply. Ward mode covers a ward exam and a
    // supply. Cash basis covers an exam and a supply.
    const QList<std::pair<Mode, QList<ChargeLine>>> requests {
        {Mode::Regular, {Exam, ReadersFee, packaged}},
        {Mode::WardRequest, {wardExam, Supply}},
        {Mode::CashBasis, {Exam, Supply}},
    };
    for (const auto &[mode, lines] : requests) {
        const QString before = data.contents();
        // mode and lines are captured by name because a lambda cannot capture structured bindings
        // before C++20. More than five statements must have been failed in turn.
        EXPECT_GT(failEachStatementInTurn(data, connection(), [&, &mode = mode, &lines = lines] { save(mode, lines); }),
                  5);
        // The data differs from the starting snapshot afterwards, so at least one run of the loop
        // wrote rows.
        EXPECT_NE(data.contents(), before);
    }
}

// One workstation's part of the test below, run in a child process (skipped when run directly).
constexpr int Saves = 15;

// Runs only inside a child process that was given a data folder; run directly it is skipped.
TEST(SaveWorkstation, savesRequests)
{
    const QString folder = ChildProcesses::dataFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "started by SaveTest.twoWorkstationsSaveAtOnce";
    }
    // Built by hand with the mode left at its default, two exams and a fee, saved Saves times
    // over.
    RequestSave::Request r;
    r.hospNum = QStringLiteral("H0001");
    r.idNum = r.patIdNum = QStringLiteral("260001");
    r.doctorCode = QStringLiteral("D01");
    r.employeeCode = QStringLiteral("1203");
    r.lines = {Exam, StatExam, ReadersFee};
    // Hands the slips this workstation drew back to the parent test.
    ASSERT_TRUE(ChildProcesses::writeResults(workstations::saveRepeatedly(folder, r, Saves)));
}

TEST_F(SaveTest, twoWorkstationsSaveAtOnce)
{
    // Runs the child test above in two processes on the same data and gathers their slips. Thirty
    // distinct slips means no number was drawn twice.
    const QSet<QString> slips = workstations::slipsOfTwo(QStringLiteral("SaveWorkstation.savesRequests"), data.path());
    EXPECT_EQ(slips.size(), 2 * Saves);
    // Every line of every save is there, under its own request number and its own slip.
    EXPECT_EQ(data.count(QStringLiteral("tbNucMaster")), 2 * Saves * 2);
    // All three lines are billed, 90 rows in all, over exactly 30 slips.
    EXPECT_EQ(data.count(QStringLiteral("BILLING..tbPatientCharges")), 2 * Saves * 3);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(DISTINCT RefNum) FROM BILLING..tbPatientCharges")),
              Value(qint64(2 * Saves)));
    // The fee also draws a request number, so there are 90 distinct numbers.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(DISTINCT RequestNum) FROM STATION..tbNurseLogBook")),
              Value(qint64(2 * Saves * 3)));
    // Both counters started at 1 and end one past the last number drawn, at 31 and 91.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT ChargeSlip || '/' || RequestNum FROM tbNucSlip")),
              Value(QStringLiteral("%1/%2").arg(2 * Saves + 1).arg(2 * Saves * 3 + 1)));
}

} // namespace
