// What the request saves post, read back: a re-printed slip holds the lines, amounts and account of
// the slip the save printed, for every kind of line in every mode; and the month's transaction
// reports list every line the department charged, the fees included.
#include "SlipFixture.h"
#include "administration/ChargeSlipReprint.h"
#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "core/StockCardPosting.h"
#include "inpatient/ChargeSlipPrint.h"
#include "inpatient/RequestSave.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/suite/clsImagingLookup.h"
#include "platform/suite/clsMedItem.h"
#include "platform/value/Format.h"

namespace {

using Mode = RequestSave::Mode;

// The lines as the request grids hold them once their look-ups accepted them.
ChargeLine exam(const char *code, const char *name, qint64 price, int quantity = 1, const char *type = "ROUTINE")
{
    // Every exam line belongs to department NU, and its amount is price times quantity, so
    // ThyroidScanStat reads 4000 x 2 = 8000.
    ChargeLine line;
    line.department = QStringLiteral("NU");
    line.code = QString::fromLatin1(code);
    line.particular = QString::fromLatin1(name);
    line.type = QString::fromLatin1(type);
    line.price = Money::fromInteger(price);
    line.quantity = quantity;
    line.amount = Money::fromInteger(price * quantity);
    return line;
}

// A fee line has the doctor's code as its code and only an amount, with no price, quantity or
// type; this is why save() reads its quantity and amount through quantityOrZero() and
// amountOrZero().
ChargeLine fee(const char *department, const char *doctor, const char *particular, qint64 amount)
{
    ChargeLine line;
    line.department = QString::fromLatin1(department);
    line.code = QString::fromLatin1(doctor);
    line.particular = QString::fromLatin1(particular);
    line.amount = Money::fromInteger(amount);
    return line;
}

ChargeLine stock(const char *department, const char *item, const char *name, const char *price, int quantity,
                 const char *location)
{
    ChargeLine line;
    line.department = QString::fromLatin1(department);
    line.code = QString::fromLatin1(item);
    line.particular = QString::fromLatin1(name);
    line.price = format::val(QString::fromLatin1(price));
    line.quantity = quantity;
    line.amount = *line.price * quantity;
    line.location = QString::fromLatin1(location);
    return line;
}

// The line is taken by value, so the shared constants below stay plain grid lines and only this
// copy is marked as a ward request's line.
ChargeLine fromWard(ChargeLine line, const char *wardRequest)
{
    line.origin = ChargeLine::Origin::Ward;
    line.wardRequestNumber = QString::fromLatin1(wardRequest);
    return line;
}

// Both tests share these constants, and the second test's expected month total of 41600.00 is
// built from their amounts.
const ChargeLine BoneScan = exam("101", "BONE SCAN (WHOLE BODY)", 6650);
const ChargeLine ThyroidScanStat = exam("102", "THYROID SCAN (TC-99M PERTECHNETATE)", 4000, 2, "STAT");
const ChargeLine Uptake = exam("103", "THYROID SCAN WITH UPTAKE (I-131)", 6650);
const ChargeLine ReadersFee = fee("FN", "1001", "(PF) DR. VILLANUEVA, ERNESTO", 1500);
const ChargeLine DoctorsFee = fee("MD", "1005", "(PF) DR. DE LEON, ANTONIO", 2000);
const ChargeLine Furosemide = stock("MN", "20101", "FUROSEMIDE 20MG/2ML AMPULE", "50.33", 2, "179");
const ChargeLine Cannula = stock("UR", "30103", "IV CANNULA GAUGE 22", "93.50", 1, "224");

class PostedSlipTest : public SlipTest
{
protected:
    struct Patient
    {
        const char *idNum;
        const char *hospNum;
        const char *type; // "I" or "O"
    };

    // Fills one request as the window would, with a fixed room, doctor, stock location and
    // employee, and then saves it; receipt is empty except in the cash modes.
    RequestSave::Result save(Mode mode, const Patient &patient, const QList<ChargeLine> &lines,
                             const QString &receipt = QString())
    {
        RequestSave::Request request;
        request.mode = mode;
        request.hospNum = QString::fromLatin1(patient.hospNum);
        request.idNum = request.patIdNum = QString::fromLatin1(patient.idNum);
        request.room = QStringLiteral("W201");
        request.doctorCode = QStringLiteral("1004");
        request.cashOrNum = receipt;
        request.stockLocation = QStringLiteral("179");
        request.employeeCode = request.packageUser = QStringLiteral("1203");
        request.lines = lines;
        // A ward line names a request the nurses sent, so each such line gets its row in the nurse
        // communication table before the save runs; the row copies the line's department, item,
        // quantity and amount.
        for (const ChargeLine &line : lines) {
            if (!line.wardRequestNumber.isEmpty()) {
                data.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                            {{"RequestNum", line.wardRequestNumber},
                             {"IdNum", patient.idNum},
                             {"HospNum", patient.hospNum},
                             {"PatientType", patient.type},
                             {"RevenueID", line.department},
                             {"ItemID", line.code},
                             {"Quantity", line.quantityOrZero()},
                             {"Amount", format::plain(line.amountOrZero())},
                             {"RequestDate", "2026-12-05 08:00:00"},
                             {"RecordStatus", ""}});
            }
        }
        // The stock card posting is built afresh on each call from the shared item class and the
        // employee code, and it is handed to the save together with the global connection.
        const StockCardPosting stockCard(*gMedItem, request.employeeCode);
        return RequestSave(*gConnection, stockCard).save(request);
    }

    // This workstation's slip buffer: code, particular, quantity, unit price and amount of each line.
    static QStringList buffer()
    {
        // Ordered by LineNo, so comparing two buffers also compares the order of their lines; an
        // exam line reads as "101|BONE SCAN (WHOLE BODY)|1|6650.00|6650.00".
        db::Recordset rows = gConnection->execute(QStringLiteral(
            "SELECT ItemID, Particular, Quantity, UnitPrice, Amount FROM tbNucChargeSlip ORDER BY LineNo"));
        QStringList lines;
        for (; !rows.Eof(); rows.MoveNext()) {
            lines << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(rows[0].toString(), rows[1].toString(), QString::number(rows[2].toInteger()),
                              format::fixed2(rows[3].toMoney()), format::fixed2(rows[4].toMoney()));
        }
        rows.Close();
        return lines;
    }

    // Starts the department's books afresh, so the saves of a test are all there is.
    void clearPostings()
    {
        // The saves write to these five tables, or read ward requests from them; emptying them
        // keeps the month's sums to the saves of one test.
        for (const char *table : {"tbNucMaster", "BILLING..tbPatientCharges", "INVENTORY..tbInvStockCard",
                                  "STATION..tbNurseLogBook", "STATION..tbNurseCommunicationFile"}) {
            gConnection->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        }
    }
};

TEST_F(PostedSlipTest, ARePrintedSlipHoldsWhatTheSavePrinted)
{
    struct Case
    {
        const char *name;
        Mode mode;
        Patient patient;
        QList<ChargeLine> lines;
        const char *receipt; // the cash modes' official receipt, the slip they are listed under
        const char *account; // as the request window shows it; null where the list shows another text
    };
    const Patient dizon {"100101", "0000101", "I"};
    const Patient billed {"100103", "0000103", "I"};
    const Patient cashBasis {"100104", "0000104", "I"};
    const Patient maxicare {"100102", "0000102", "I"};
    const Patient visit {"500101B", "0000109", "O"};
    const Patient hmoVisit {"500102B", "0000110", "O"};
    // Each case pairs a save mode with a patient of the matching kind (type "I" for the in-patient
    // modes, "O" for the out-patient ones) and mixes exams, fees and stock lines.
    const Case cases[] = {
        {"in-patient", Mode::Regular, dizon, {BoneScan, Uptake, ReadersFee, Furosemide, Cannula}, "", "Personal"},
        {"late charge", Mode::LateCharge, billed, {ThyroidScanStat, DoctorsFee, Cannula}, "", nullptr},
        {"in-patient cash", Mode::CashBasis, cashBasis, {BoneScan, ReadersFee, Furosemide}, "OR0099001", "Personal"},
        {"ward request",
         Mode::WardRequest,
         maxicare,
         {fromWard(BoneScan, "WR-000901"), fromWard(ReadersFee, "WR-000901"), Furosemide},
         "",
         "MAXICARE HEALTHCARE CORP."},
        {"out-patient", Mode::OutPatientCharge, visit, {ThyroidScanStat, ReadersFee, Furosemide, Cannula}, "", ""},
        {"out-patient cash", Mode::OutPatientCash, hmoVisit, {Uptake, DoctorsFee}, "OR0099002", "INTELLICARE"},
        {"out-patient ward request",
         Mode::OutPatientWardRequest,
         hmoVisit,
         {fromWard(BoneScan, "WR-000902"), ReadersFee},
         "",
         "INTELLICARE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Saves are not undone between cases, so later cases find the earlier slips in the tables;
        // counting by slip number below keeps each case to its own lines.
        const RequestSave::Result saved = save(c.mode, c.patient, c.lines, QString::fromLatin1(c.receipt));
        ASSERT_TRUE(saved.saved);
        // The cash modes list their lines under the receipt passed in, and the other modes under
        // the number the save answered.
        const QString slip = *c.receipt ? QString::fromLatin1(c.receipt) : saved.chargeSlipNumber;

        // The slip the save printed is rebuilt into the buffer from the grid lines and kept as the
        // reference for the re-print.
        ChargeSlipPrint(*gConnection).refillBuffer(c.lines, QStringLiteral("1203"));
        const QStringList printed = buffer();
        ASSERT_EQ(printed.size(), c.lines.size());

        const QList<PostedCharge> listed
            = ChargeSlipReprint(*gConnection).charges(QString::fromLatin1(c.patient.idNum));
        // A bool adds as 0 or 1, so this counts the listed charges whose reference is this slip
        // and ignores the patient's other slips.
        qsizetype onSlip = 0;
        for (const PostedCharge &charge : listed) {
            onSlip += charge.refNum == slip;
        }
        EXPECT_EQ(onSlip, c.lines.size()) << "every line of the slip is listed";

        ChargeSlipReprint::Header header;
        header.employeeCode = QStringLiteral("1203");
        // The re-print fills the same buffer from the listed charges alone, so it must give the
        // same lines, prices and order as the print.
        ChargeSlipReprint(*gConnection).fillSlip(listed, slip, header);
        EXPECT_EQ(buffer(), printed);

        // A null account, as in the late charge case, skips the company check; an empty one
        // expects an empty company.
        if (c.account) {
            // The patient type picks both the listing to run and the record that holds the
            // company.
            const bool admitted = *c.patient.type == 'I';
            const int kind = admitted ? Corvane_Imaging::clsImagingLookup::ListAdmittedPatients
                                      : Corvane_Imaging::clsImagingLookup::ListOutPatients;
            ASSERT_TRUE(gImagingLookup->PatientListing(QString::fromLatin1(c.patient.idNum), kind, false));
            const auto &patient = admitted ? gImagingLookup->Inpatient() : gImagingLookup->Outpatient();
            EXPECT_EQ(patient.Company, QString::fromLatin1(c.account));
        }
    }
}

// The month's transaction reports hold every line charged on the department's slips, fees
// included: their totals are the bill lines of the month.
TEST_F(PostedSlipTest, TheTransactionReportsAddUpToTheBillLinesOfTheMonth)
{
    // Without this, the saves of the first test would add to the month's sums.
    clearPostings();
    ASSERT_TRUE(save(Mode::Regular, {"100101", "0000101", "I"}, {BoneScan, Uptake, ReadersFee}).saved);
    ASSERT_TRUE(save(Mode::LateCharge, {"100103", "0000103", "I"}, {ThyroidScanStat, DoctorsFee}).saved);
    ASSERT_TRUE(save(Mode::WardRequest, {"100102", "0000102", "I"}, {fromWard(Uptake, "WR-000903"), ReadersFee}).saved);
    ASSERT_TRUE(save(Mode::OutPatientCharge, {"500101B", "0000109", "O"}, {BoneScan, DoctorsFee}).saved);
    // Money is stored in millionths.
    const Money billed
        = Money::fromMicros(data.scalar(QStringLiteral("SELECT SUM(Amount) FROM BILLING..tbPatientCharges "
                                                       "WHERE TransDate >= '2026-12-01' AND TransDate < '2027-01-01'"))
                                .toInteger());
    // 6650+6650+1500 = 14800, 8000+2000 = 10000, 6650+1500 = 8150 and 6650+2000 = 8650 add up to
    // 41600 over 9 lines, so every saved line, fees included, reached the bill lines.
    ASSERT_EQ(format::fixed2(billed), QStringLiteral("41600.00"));

    struct Case
    {
        const char *file;
        QList<Value> values;
        QString total; // how the grand total line reads
    };
    // Both reports cover the same month and must print the same 9 lines and the same 41,600.00
    // total as the bill lines; each file takes its parameters in its own order and date format.
    const Case cases[] = {
        {"NuclearTrans.RPT",
         {"12/1/2026", "12/31/2026", QStringLiteral("HOSPITAL"), QStringLiteral("ADDRESS")},
         QStringLiteral("GRAND TOTAL\n9\n6\n41,600.00")},
        {"NuclearMonthlyReport.RPT",
         {"12/01/2026", "12/31/2026", "3", QStringLiteral("ADDRESS")},
         QStringLiteral("GRAND TOTAL: 9 line(s)\n6\n41,600.00")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        OpenReportFile(ReportPath(QString::fromLatin1(c.file)), QStringLiteral("NUCLEAR"), c.values);
        const QString text = gReport->render().plainText();
        EXPECT_TRUE(text.contains(c.total)) << text.toStdString();
        // Each fee was saved twice (the reader's fee on the regular and ward request slips, the
        // doctor's fee on the late charge and out-patient slips), so each name must appear exactly
        // twice.
        for (const char *line : {"(PF) DR. VILLANUEVA, ERNESTO", "(PF) DR. DE LEON, ANTONIO"}) {
            EXPECT_EQ(text.count(QLatin1String(line)), 2) << line;
        }
    }
}

} // namespace
