// The receipt and charge-slip inquiry over the rows the saves wrote: what was issued under an official
// receipt, a charge slip or an assessment number, with who paid, the amount and the kind of line.
#include "administration/ReceiptInquiry.h"

#include "CancellationFixture.h"
#include "platform/db/CallLog.h"
#include "platform/value/Format.h"

namespace {

using Kind = ReceiptInquiry::Kind;

class InquiryTest : public CancellationTest
{
protected:
    // Each row as "Receipt # | Payment From | Amount | Transaction Type".
    QStringList find(Kind kind, const QString &number)
    {
        db::Recordset rows = ReceiptInquiry(connection()).find(kind, number);
        QStringList found;
        for (; !rows.Eof(); rows.MoveNext()) {
            EXPECT_FALSE(rows[QStringLiteral("transaction Date")].isNull());
            found << QStringList {rows[QStringLiteral("Receipt #")].toString(),
                                  rows[QStringLiteral("Payment From")].toString(),
                                  format::money(rows[QStringLiteral("Amount")].toMoney()),
                                  rows[QStringLiteral("Transaction Type")].toString()}
                         .join(QLatin1String(" | "));
        }
        return found;
    }
};

} // namespace

TEST_F(InquiryTest, findsWhatWasIssuedUnderANumber)
{
    inPatientExam(); // C100J
    inPatientSupply(); // C102J, on the stock card
    inPatientCashBasis(); // OR778899
    walkInExam(); // OR5001
    outPatientExam(); // C104J, exam and fee
    outPatientFee();
    assessedVisitExam(); // NU7, paid under OR5002
    // A receipt as the cashier writes it, with the payer's name and its own description, refunded since.
    data.insert(QStringLiteral("BILLING..tbCashReceipt"),
                {{"ORNumber", "OR6100"},
                 {"TransDate", "2026-12-05 10:00:00"},
                 {"HospNum", "H0001"},
                 {"PatientName", "DELA PAZ, ROSA M."},
                 {"RevenueID", "MD"},
                 {"ItemID", "D01"},
                 {"Description", "READER'S FEE"},
                 {"Amount", "800.00"},
                 {"Status", "C"}});

    struct Case
    {
        Kind kind;
        const char *number;
        QStringList rows;
    };
    const Case cases[] = {
        {Kind::Receipt,
         "OR778899",
         {"OR778899 |  | 1,500.00 | PAYMENT - BONE SCAN (WHOLE BODY)",
          "OR778899 | DELA PAZ, ROSA MANALO | 1,500.00 | CASH REQUEST - BONE SCAN (WHOLE BODY)"}},
        {Kind::Receipt,
         " OR5001 ",
         {"OR5001 |  | 2,500.00 | PAYMENT - THYROID SCAN",
          "OR5001 | CRUZ, PEDRO LIM | 2,500.00 | CASH REQUEST - THYROID SCAN"}},
        {Kind::Receipt, "OR5002", {"OR5002 |  | 2,500.00 | PAYMENT - THYROID SCAN"}},
        {Kind::Receipt, "OR6100", {"OR6100 | DELA PAZ, ROSA M. | 800.00 | REFUNDED - READER'S FEE"}},
        {Kind::ChargeSlip, "C100J", {"C100J | DELA PAZ, ROSA MANALO | 1,500.00 | CHARGE - BONE SCAN (WHOLE BODY)"}},
        {Kind::ChargeSlip, "c102j", {"C102J | DELA PAZ, ROSA MANALO | 11.00 | STOCK ISSUE - PARACETAMOL 500MG TAB"}},
        {Kind::ChargeSlip,
         "C104J",
         {"C104J | O'BRIEN, MARIA SY | 1,500.00 | CHARGE - BONE SCAN (WHOLE BODY)",
          "C104J | O'BRIEN, MARIA SY | 500.00 | CHARGE - SANTOS, ANA LIM"}},
        {Kind::ChargeSlip, "NU7", {"NU7 | O'BRIEN, MARIA SY | 2,500.00 | REQUEST - THYROID SCAN"}},
        {Kind::ChargeSlip,
         "OR778899",
         {"OR778899 | DELA PAZ, ROSA MANALO | 1,500.00 | REQUEST - BONE SCAN (WHOLE BODY)"}},
        {Kind::Receipt, "C100J", {}},
        {Kind::Receipt, "", {}},
        {Kind::ChargeSlip, "' OR 1=1 --", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        db::CallLog::instance().clear();
        EXPECT_EQ(find(c.kind, QString::fromLatin1(c.number)), c.rows);
        // The number goes to the procedure as typed.
        const QString procedure = c.kind == Kind::Receipt ? QStringLiteral("Nuclear..spCash_InquiryList")
                                                          : QStringLiteral("Nuclear..spCharge_InquiryList");
        EXPECT_EQ(valuesOf(procedure), (QList<Value> {QString::fromLatin1(c.number)}));
    }
}
