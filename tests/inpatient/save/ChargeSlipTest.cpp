// The charge-slip print: the workstation's buffer lines, the ten report values and the printed slip.
#include "SaveFixture.h"
#include "core/ReportRoutines.h"
#include "inpatient/ChargeSlipPrint.h"
#include "platform/db/CallLog.h"
#include "platform/db/Recordset.h"
#include "support/Fakes.h"

#include <QDir>

namespace {

// Fixture for the charge-slip print. It builds slips on the SaveTest data and reads back the
// buffer table that the print fills. Its printer sink keeps each job the print sends, so the tests
// can check the printed text.
class ChargeSlipTest : public SaveTest
{
protected:
    // Points the report folder at the source tree's Reports directory so the print can find its
    // layout. The destructor sets it back to empty, so later tests do not inherit the setting.
    ChargeSlipTest() { SetReportsFolder(QDir(qEnvironmentVariable("VINTREL_SOURCE_DIR")).filePath("Reports")); }
    ~ChargeSlipTest() override { SetReportsFolder(QString()); }

    ChargeSlipPrint::Slip slip(const QList<ChargeLine> &lines) const
    {
        ChargeSlipPrint::Slip slip;
        // patientName joins the three parts as "LAST, FIRST MIDDLE"; tenValuesInOrder expects
        // "DELA PAZ, ROSA MANALO".
        slip.patientName = ChargeSlipPrint::patientName("DELA PAZ", "ROSA", "MANALO");
        slip.company = QStringLiteral("Personal");
        slip.idNum = AdmissionNumber;
        slip.employeeCode = ClerkCode;
        slip.employeeName = ClerkName;
        slip.doctor = QStringLiteral("SANTOS, ANA LIM");
        slip.chargeSlipNumber = QStringLiteral("C1234J");
        slip.lines = lines;
        return slip;
    }

    // The buffer as the print left it: code, quantity, unit price and amount of each line.
    QStringList buffer()
    {
        QStringList lines;
        // Ordering by LineNo gives the rows in the order they were dumped, which is the order of
        // the lines passed to refillBuffer.
        db::Recordset rows = connection().execute(
            QStringLiteral("SELECT ItemID, Quantity, UnitPrice, Amount FROM tbNucChargeSlip ORDER BY LineNo"));
        for (; !rows.Eof(); rows.MoveNext()) {
            // The values are read back as the table stores them, so the expected strings have no
            // trailing zeros: Exam's amount "1500.00" reads as 1500.
            lines << QStringLiteral("%1 %2 x %3 = %4")
                         .arg(rows[0].toString(), rows[1].toString(), rows[2].toString(), rows[3].toString());
        }
        return lines;
    }

    // Collects the print jobs; printedSlip expects exactly one job from a single print call.
    RecordingPrintSink printer;
};

const ChargeLine Exam = chargeLine("NU", "0001", "BONE SCAN, WHOLE BODY", "1500", "1", "1500.00");
const ChargeLine StatExam = chargeLine("NU", "0002", "THYROID SCAN", "1250", "2", "2500.00", "", "STAT");
// Has no item code, so it is left out of the buffer and of the printed slip, while the lines after
// it are still taken.
const ChargeLine NoCode = chargeLine("UR", "", "NUCLEAR SUPPLY", "", "1", "0.00");
// A fee with price 999, no quantity and amount 500; the buffer records it as 1 x 500 = 500, so the
// amount replaces the price.
const ChargeLine ReadersFee = chargeLine("FN", "D01", "(PF) DR. SANTOS, ANA", "999", "", "500.00");
const ChargeLine Supply = chargeLine("MN", "PH100", "PARACETAMOL 500MG TAB", "5.5", "2", "11.00", "179");
// Has no price, so the buffer takes its amount as the price: 1 x 850 = 850.
const ChargeLine Kit = chargeLine("UR", "100234", "TECHNETIUM-99M KIT", "", "1", "850.00", "224");

// The buffer takes every coded line in grid order: a fee at its amount, an empty quantity as 1, an
// empty price as the amount; the later lines follow a line without a code.
TEST_F(ChargeSlipTest, bufferLinesAndCalls)
{
    ChargeSlipPrint print(connection());
    print.refillBuffer({Exam, StatExam, NoCode, ReadersFee, Supply, Kit}, ClerkCode);
    // Five rows from six lines, because NoCode is dropped.
    EXPECT_EQ(buffer(),
              QStringList({"0001 1 x 1500 = 1500", "0002 2 x 1250 = 2500", "D01 1 x 500 = 500", "PH100 2 x 5.5 = 11",
                           "100234 1 x 850 = 850"}));
    const QStringList texts = loggedTexts();
    // The refill clears the table before it dumps any line. This is why a second refill replaces
    // the lines instead of adding to them.
    EXPECT_EQ(texts.first(), QStringLiteral("delete from tbNucChargeSlip"));
    // The procedure's argument order is code, description, quantity, price, amount, clerk code and
    // revenue.
    EXPECT_TRUE(texts.contains(
        QStringLiteral("sp_Nuclear_DumpChargeSlip 'D01','(PF) DR. SANTOS, ANA','1','500','500','1203','FN'")));
    EXPECT_TRUE(texts.contains(
        QStringLiteral("sp_Nuclear_DumpChargeSlip 'PH100','PARACETAMOL 500MG TAB','2','5.5','11','1203','MN'")));

    // A refill replaces the lines; a formatted price is taken as well.
    print.refillBuffer({Supply}, ClerkCode);
    EXPECT_EQ(buffer(), QStringList({"PH100 2 x 5.5 = 11"}));
    // Calls the dump procedure directly with "1500.00" as the price and amount. The row is
    // appended after PH100 and reads back as 1500.
    connection().call(QStringLiteral("sp_Nuclear_DumpChargeSlip"),
                      {"0001", "BONE SCAN", "1", "1500.00", "1500.00", ClerkCode, "NU"});
    EXPECT_EQ(buffer().last(), QStringLiteral("0001 1 x 1500 = 1500"));
}

TEST_F(ChargeSlipTest, tenValuesInOrder)
{
    ChargeSlipPrint::Slip values = slip({Exam});
    values.nursingRemarks = QStringLiteral("NPO since midnight");
    // The nurse text is passed as its own argument and becomes the tenth value. The seventh value
    // is a month/day/year, 12-hour timestamp.
    EXPECT_EQ(ChargeSlipPrint::parameters(values, QStringLiteral("(3101)REYES, CARMEN D.")),
              QList<Value>({"NUCLEAR MEDICINE COST CENTER SLIP", "DELA PAZ, ROSA MANALO", "Personal", "260001",
                            "DELA CRUZ, JOSE R.", "NPO since midnight", "12/5/2026 2:07:09 PM", "SANTOS, ANA LIM",
                            "C1234J", "(3101)REYES, CARMEN D."}));

    ChargeSlipPrint print(connection());
    // A known code gives "(code)name"; an unknown or empty code gives an empty string.
    EXPECT_EQ(print.nurseText(NurseCode), QStringLiteral("(3101)REYES, CARMEN D."));
    EXPECT_EQ(print.nurseText(QStringLiteral("9999")), QString());
    EXPECT_EQ(print.nurseText(QString()), QString());
}

// The slip goes straight to the printer and carries the header, every line and the total.
TEST_F(ChargeSlipTest, printedSlip)
{
    ChargeSlipPrint::Slip values = slip({Exam, StatExam, NoCode, ReadersFee, Supply, Kit});
    // Only the nurse code is set here; the printed slip still shows "(3101)REYES, CARMEN D.", so
    // print resolves the name itself.
    values.requestingNurse = NurseCode;
    values.nursingRemarks = QStringLiteral("NPO since midnight");
    ChargeSlipPrint(connection()).print(values);

    // Asserted first so that first() is never called on an empty list.
    ASSERT_EQ(printer.jobs().size(), 1);
    const QString text = printer.jobs().first().text();
    // "H0001" and "301 (class B)" are not set on the slip; they come from the admission data. The
    // total counts 5 items and sums to 1500 + 2500 + 500 + 11 + 850 = 5,361.00. Amounts print with
    // thousands separators and two decimals.
    for (const char *expected : {"ST. VINCENT GENERAL HOSPITAL",
                                 "NUCLEAR MEDICINE COST CENTER SLIP",
                                 "C1234J",
                                 "DELA PAZ, ROSA MANALO",
                                 "260001",
                                 "H0001",
                                 "301 (class B)",
                                 "SANTOS, ANA LIM",
                                 "(3101)REYES, CARMEN D.",
                                 "NPO since midnight",
                                 "BONE SCAN, WHOLE BODY",
                                 "1,500.00",
                                 "THYROID SCAN",
                                 "1,250.00",
                                 "2,500.00",
                                 "(PF) DR. SANTOS, ANA",
                                 "PARACETAMOL 500MG TAB",
                                 "5.50",
                                 "TECHNETIUM-99M KIT",
                                 "850.00",
                                 "TOTAL (5 item(s))",
                                 "5,361.00",
                                 "DELA CRUZ, JOSE R.",
                                 "12/5/2026 2:07:09 PM"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    // Confirms that the uncoded line is left out of the print as well as the buffer.
    EXPECT_FALSE(text.contains(QStringLiteral("NUCLEAR SUPPLY")));
}

} // namespace
