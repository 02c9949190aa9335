// The cancellation's decision table over every kind of charged line: the request row revoked, the ward
// rows, the bill, the stock card and the cash side each reversed or left alone, the reversals netting
// the postings; refusals that write nothing; a failure at any statement leaving every side unchanged.
#include "CancellationFixture.h"
#include "core/Globals.h"
#include "platform/db/CallLog.h"
#include "platform/db/DbError.h"
#include "platform/db/StatementFault.h"
#include "platform/suite/ChartAdmission.h"
#include "support/CallLogTexts.h"
#include "support/StatementFaults.h"

#include <algorithm>

namespace {

using Outcome = RequestCancellation::Outcome;

// These are procedure names as the call log records them. calledProcedures() is compared against
// lists of them, and valuesOf looks up the values sent with each.
const QString AddBill = QStringLiteral("sp_addbill");
const QString StockCard = QStringLiteral("sp_AppendStockCard");
const QString WardRequest = QStringLiteral("sp_checknursecommunicationfile");
const QString WardLogBook = QStringLiteral("sp_checknurselogbook");
const QString CashSide = QStringLiteral("spGlobal_CashUpdate");
// The out-patient cash update carries the CARDIO.. prefix, so a case can tell it apart from the
// plain CashSide call.
const QString OutPatientCashSide = QStringLiteral("CARDIO..spGlobal_CashUpdate");

// One row of the decision table: the fixture method that saves a line of one kind, the expected
// outcome, and what the cancellation must write for that line.
struct Case
{
    const char *name;
    // A CancellationTest member that saves a line and returns its request number. The test calls
    // it through this->*.
    qint64 (CancellationTest::*write)();
    Outcome outcome;
    QStringList calls; // in order
    bool billReversed; // a reversal line nets the bill
    // This is the expected tenth value sent to sp_addbill and the DeptCode of the 'D' row. It is
    // empty in every case except the other-revenue fee, which uses "NU".
    QString billDeptCode; // value 10 of that reversal
    bool stockReversed; // a reversal line nets the stock card
    // Rows with RecordStatus 'R' across tbNurseCommunicationFile and tbNurseLogBook: 1 for a plain
    // in-patient exam, 2 for one ordered through the ward.
    int wardRowsRevoked;
    // Whether exactly one tbCashReceipt row ends with Status 'C'.
    bool receiptCancelled;
};

// gtest uses PrintTo to show a parameter, so a failing case reports its name rather than raw
// bytes.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class DecisionTable
    : public CancellationTest
    , public ::testing::WithParamInterface<Case>
{
protected:
    // Count, quantities and amounts (millionths) of a table's lines of one reference and item.
    QString totals(const char *table, const QString &ref, const QString &item)
    {
        // The SQL joins "count quantity amount" into one string. COALESCE makes an empty set read
        // "0 0 0". Amounts are in millionths, so 11.00 reads 11000000.
        return data
            .scalar(QStringLiteral("SELECT COUNT(*) || ' ' || COALESCE(SUM(Quantity), 0) || ' ' || "
                                   "COALESCE(SUM(Amount), 0) FROM %1 WHERE RefNum = ? AND ItemID = ?")
                        .arg(QLatin1String(table)),
                    {ref, item})
            .toString();
    }
    int count(const QString &sql, const QList<Value> &values) { return int(data.scalar(sql, values).toInteger()); }
};

TEST_P(DecisionTable, revokesTheLineAndReversesWhatItsSavePosted)
{
    const Case &c = GetParam();
    const qint64 number = (this->*c.write)();
    const RequestCancellation::Request request = windowValues(number);
    // Totals match RefNum against the trimmed slip, because the reversals store the reference
    // trimmed.
    const QString ref = request.chargeSlip.trimmed();
    const QString item = request.itemCode;
    const QString billBefore = totals("BILLING..tbPatientCharges", ref, item);
    const QString stockBefore = totals("INVENTORY..tbInvStockCard", ref, item);
    // A snapshot of the whole test data. After a refusal it must come back identical.
    const QString before = data.contents();

    const Outcome outcome = RequestCancellation(connection(), *gAdmission).cancel(request);

    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(calledProcedures(), c.calls);
    // The server's time is read at the start of the billing branches only.
    const QStringList statements = calllog::texts();
    // A statement containing getdate() counts as reading the server time. That read is expected
    // exactly when the line is revoked and the plain CashSide procedure is not called;
    // cashAssessedVisit calls only the CARDIO one, so it still reads the time.
    const bool readsServerTime = std::any_of(statements.begin(), statements.end(), [](const QString &text) {
        return text.contains(QLatin1String("getdate()"), Qt::CaseInsensitive);
    });
    EXPECT_EQ(readsServerTime, c.outcome == Outcome::Revoked && !c.calls.contains(CashSide));
    // No transaction may stay open on any path, whether the line is revoked or refused.
    EXPECT_FALSE(connection().inTransaction());
    if (c.outcome != Outcome::Revoked) {
        EXPECT_EQ(data.contents(), before) << "nothing is written";
        return;
    }
    // The revoked row takes status R, the server time (2026-12-05 14:07:09) and the user 1203.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT RequestStatus || ' ' || CancelDate || ' ' || CancelledBy FROM "
                                         "tbNucMaster WHERE RequestNum = ?"),
                          {number}),
              Value(QStringLiteral("R 2026-12-05 14:07:09 1203")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbNucMaster WHERE RequestStatus = 'R'"), {}), 1)
        << "only the line itself";

    const QString billAfter = totals("BILLING..tbPatientCharges", ref, item);
    if (c.billReversed) {
        // The bill must go from one line to two whose amounts sum to zero.
        ASSERT_TRUE(billBefore.startsWith(QLatin1String("1 "))) << billBefore.toStdString();
        EXPECT_TRUE(billAfter.startsWith(QLatin1String("2 ")) && billAfter.endsWith(QLatin1String(" 0")))
            << "the bill nets to zero for the line: " << billAfter.toStdString();
        // The reversal row (TransFlag 'D') carries the letter patientTypeLetter gives for the
        // room, the admission number, the case's DeptCode, quantity 1 and user 1203.
        EXPECT_EQ(data.scalar(QStringLiteral("SELECT PatientType || '/' || IdNum || '/' || DeptCode || '/' || "
                                             "Quantity || '/' || UserID FROM BILLING..tbPatientCharges WHERE "
                                             "RefNum = ? AND ItemID = ? AND TransFlag = 'D'"),
                              {ref, item}),
                  Value(QStringLiteral("%1/%2/%3/1/1203")
                            .arg(RequestCancellation::patientTypeLetter(request.roomId), request.admissionNumber,
                                 c.billDeptCode)));
    } else {
        EXPECT_EQ(billAfter, billBefore);
    }
    const QString stockAfter = totals("INVENTORY..tbInvStockCard", ref, item);
    if (c.stockReversed) {
        // The supply posted one line of quantity 2 and 11.00. After the reversal there are two
        // lines whose quantity and amount both sum to zero.
        EXPECT_EQ(stockBefore, QStringLiteral("1 2 11000000"));
        EXPECT_EQ(stockAfter, QStringLiteral("2 0 0")) << "the stock card nets its posting";
        // Both stock lines sit at location 224, so the reversal is posted where the issue was
        // made.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE LocationID = '224'"), {}),
                  2)
            << "at the location the item was issued from";
    } else {
        EXPECT_EQ(stockAfter, stockBefore);
    }
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE RecordStatus = 'R'"), {})
            + count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE RecordStatus = 'R'"), {}),
        c.wardRowsRevoked);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashReceipt WHERE Status = 'C'"), {}),
              c.receiptCancelled ? 1 : 0);
    if (c.billReversed) {
        EXPECT_EQ(valuesOf(AddBill).value(9), Value(c.billDeptCode));
    }
}

// In-patient exams go to the ward procedures and the bill. A supply goes only to the stock card.
// Cash-paid lines go only to a cash side. A closed account is refused with no call. Out-patient
// charges go to the bill and the CARDIO cash side, and the lower-case reference takes that same
// path.
const Case Cases[] = {
    {"inPatientExam",
     &CancellationTest::inPatientExam,
     Outcome::Revoked,
     {WardRequest, WardLogBook, AddBill},
     true,
     "",
     false,
     1,
     false},
    {"inPatientWardRequestExam",
     &CancellationTest::inPatientWardExam,
     Outcome::Revoked,
     {WardRequest, WardLogBook, AddBill},
     true,
     "",
     false,
     2,
     false},
    {"inPatientSupply", &CancellationTest::inPatientSupply, Outcome::Revoked, {StockCard}, false, "", true, 0, false},
    {"inPatientPaidInCash",
     &CancellationTest::inPatientCashBasis,
     Outcome::Revoked,
     {CashSide},
     false,
     "",
     false,
     0,
     true},
    {"inPatientAccountClosed",
     &CancellationTest::closedAccountExam,
     Outcome::AccountClosed,
     {},
     false,
     "",
     false,
     0,
     false},
    {"walkInPaidInCash", &CancellationTest::walkInExam, Outcome::Revoked, {CashSide}, false, "", false, 0, true},
    {"outPatientExam",
     &CancellationTest::outPatientExam,
     Outcome::Revoked,
     {AddBill, OutPatientCashSide},
     true,
     "",
     false,
     0,
     false},
    {"outPatientOtherRevenue",
     &CancellationTest::outPatientFee,
     Outcome::Revoked,
     {AddBill, OutPatientCashSide},
     true,
     "NU",
     false,
     0,
     false},
    {"cashAssessedVisit",
     &CancellationTest::assessedVisitExam,
     Outcome::Revoked,
     {OutPatientCashSide},
     false,
     "",
     false,
     0,
     true},
    {"lowerCaseOrIsNoReceipt",
     &CancellationTest::lowerCaseReferenceExam,
     Outcome::Revoked,
     {AddBill, OutPatientCashSide},
     true,
     "",
     false,
     0,
     false},
};

// Each case's name becomes the test name, so the names must be unique and valid as gtest names.
INSTANTIATE_TEST_SUITE_P(Branches, DecisionTable, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// Turns each value into a string, so a call's arguments can be compared as one QStringList.
QStringList texts(const QList<Value> &values)
{
    QStringList result;
    for (const Value &value : values) {
        result << value.toString();
    }
    return result;
}

// The reversals' values: the stored amount negated in plain decimals, the stored quantity, the
// reference and numbers trimmed, the server's time.
TEST_F(CancellationTest, reversalValues)
{
    const qint64 exam = inPatientWardExam();
    const qint64 supply = inPatientSupply();
    RequestCancellation cancellation(connection(), *gAdmission);

    ASSERT_EQ(cancellation.cancel(windowValues(exam)), Outcome::Revoked);
    // The two ward procedures receive the same values in different orders.
    EXPECT_EQ(texts(valuesOf(WardRequest)), QStringList({"1", "I", "NU", "0002", "260001", "W5001"}));
    EXPECT_EQ(texts(valuesOf(WardLogBook)), QStringList({"1", "I", "260001", "NU", "0002", "W5001"}));
    // The stored 2,500 goes out negated as "-2500". The date is the server time in MM/dd/yyyy
    // hh:mm:ss AP form. The dept code is empty and the flag is "D".
    EXPECT_EQ(
        texts(valuesOf(AddBill)),
        QStringList({"I", "260001", "12/05/2026 02:07:09 PM", "C101J", "0002", "-2500", "NU", "1203", "1", "", "D"}));

    db::CallLog::instance().clear();
    ASSERT_EQ(cancellation.cancel(windowValues(supply)), Outcome::Revoked);
    // The stock card receives the stored quantity 2 and the amount negated as "-11".
    EXPECT_EQ(texts(valuesOf(StockCard)),
              QStringList({"PC", "H0001", "260001", "PH100", "12/05/2026 02:07:09 PM", "PC", "C102J", "2", "-11",
                           "1203", "PRN", "179"}));
}

// The room decides only the type letter: a confined patient whose room reads "OPD" is still reversed
// as an in-patient, sent as "O"; the cash side gets the reference and item as they stand.
TEST_F(CancellationTest, roomTextGivesTheTypeLetterAndTheAdmissionTheBranch)
{
    RequestCancellation::Request request = windowValues(inPatientExam());
    request.roomId = QStringLiteral("OPD");
    ASSERT_EQ(RequestCancellation(connection(), *gAdmission).cancel(request), Outcome::Revoked);
    EXPECT_EQ(calledProcedures(), QStringList({WardRequest, WardLogBook, AddBill}));
    // Room "OPD" changes only the letter. The ward procedures are still called, as for any
    // in-patient.
    EXPECT_EQ(valuesOf(AddBill).value(0), Value(QStringLiteral("O")));
    EXPECT_EQ(valuesOf(WardLogBook).value(1), Value(QStringLiteral("O")));

    db::CallLog::instance().clear();
    request = windowValues(outPatientExam());
    request.roomId = QStringLiteral("301");
    ASSERT_EQ(RequestCancellation(connection(), *gAdmission).cancel(request), Outcome::Revoked);
    EXPECT_EQ(valuesOf(AddBill).value(0), Value(QStringLiteral("I")));
    // An out-patient line with room "301" gets the letter "I" but keeps the out-patient branch.
    // Its cash side receives the reference, revenue, item and an empty fourth value.
    EXPECT_EQ(texts(valuesOf(OutPatientCashSide)), QStringList({"C104J", "NU", "0001", ""}));
}

// A line is reversed once: a second cancellation, or one of another item than the stored line's,
// changes nothing and says the line is not open.
TEST_F(CancellationTest, aLineNoLongerOpenIsRefusedAndNothingIsWritten)
{
    const qint64 number = inPatientExam();
    RequestCancellation::Request request = windowValues(number);
    RequestCancellation cancellation(connection(), *gAdmission);
    ASSERT_EQ(cancellation.cancel(request), Outcome::Revoked);

    const QString after = data.contents();
    db::CallLog::instance().clear();
    // A line already revoked gives NotOpen, calls no procedure and changes no data.
    EXPECT_EQ(cancellation.cancel(request), Outcome::NotOpen);
    EXPECT_TRUE(calledProcedures().isEmpty());
    EXPECT_EQ(data.contents(), after);
    EXPECT_FALSE(connection().inTransaction());

    RequestCancellation::Request other = windowValues(outPatientExam());
    // The stored out-patient line has item "0001", so "0002" does not match it.
    other.itemCode = QStringLiteral("0002");
    const QString before = data.contents();
    EXPECT_EQ(cancellation.cancel(other), Outcome::NotOpen);
    // An unknown request number is refused the same way.
    other.requestNum = QStringLiteral("99999");
    EXPECT_EQ(cancellation.cancel(other), Outcome::NotOpen);
    EXPECT_EQ(data.contents(), before);
}

// A failure at any statement rolls back the request row, ward rows, bill, stock card and cash side
// together; the same cancellation then succeeds.
TEST_F(CancellationTest, aFailureAtAnyStatementLeavesEverySideUnchanged)
{
    // Four lines, one each from the ward-exam, supply, out-patient and walk-in cash branches.
    const QList<qint64> numbers {inPatientWardExam(), inPatientSupply(), outPatientExam(), walkInExam()};
    for (const qint64 number : numbers) {
        SCOPED_TRACE(number);
        const RequestCancellation::Request request = windowValues(number);
        const QString before = data.contents();
        // The helper makes each statement of the cancellation fail in turn. The count it returns
        // must be at least three.
        EXPECT_GE(failEachStatementInTurn(data, connection(),
                                          [&] { RequestCancellation(connection(), *gAdmission).cancel(request); }),
                  3)
            << "the cancellation runs its statements";
        // The data must differ from the snapshot at the end, so the cancellation's writes do land
        // once no statement is made to fail.
        EXPECT_NE(data.contents(), before);
    }
}

} // namespace
