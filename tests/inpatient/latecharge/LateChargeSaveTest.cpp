// The late-charge save: which calls each kind of line makes and the rows they leave, the call texts
// in order, the un-used package items, and a failure at every statement leaving nothing behind.
#include "LateChargeFixture.h"
#include "core/Globals.h"
#include "core/StockCardPosting.h"
#include "inpatient/RequestSave.h"
#include "platform/db/CallLog.h"
#include "platform/suite/clsMedItem.h"
#include "support/ChargeLineValues.h"
#include "support/RequestSaveCalls.h"
#include "support/StatementFaults.h"

namespace {

using Mode = RequestSave::Mode;

// The arguments are department, code, description, price, quantity, amount, then location and type
// where given. The exam is 4000 × 1 = 4000.
const ChargeLine Exam = chargeLine("NU", "BS01", "BONE SCAN, WHOLE BODY", "4000", "1", "4000");
// A STAT exam: 1375 × 2 = 2750.
const ChargeLine StatExam = chargeLine("NU", "TH02", "THYROID SCAN WITH UPTAKE", "1375", "2", "2750", "", "STAT");
// Fees have no price or quantity, only an amount.
const ChargeLine ProfessionalFee = chargeLine("MD", "D01", "(PF) DR. SANTOS, ANA", "", "", "800");
const ChargeLine ReadersFee = chargeLine("FN", "D02", "(PF) DR. REYES, JOSE", "", "", "500");
// Each stock line has its own location: 179 for the medicine and 224 for the supply. They give
// stock-card sources "PH/179" and "CS/224".
const ChargeLine Medicine = chargeLine("MN", "200111", "PARACETAMOL 500MG TAB", "12.5", "2", "25", "179");
const ChargeLine Supply = chargeLine("UR", "100234", "TECHNETIUM-99M KIT", "850", "1", "850", "224");

// A copy of Supply marked as coming from package NP001, the same package code the request's unused
// items carry, so saving it also saves them.
ChargeLine packageLine()
{
    ChargeLine packaged = Supply;
    packaged.origin = ChargeLine::Origin::Package;
    packaged.packageCode = QStringLiteral("NP001");
    return packaged;
}
const ChargeLine Package = packageLine();

using namespace savecalls;

class LateChargeSaveTest : public LateChargeTest
{
protected:
    // A late charge of the open billed admission as the entry hands it to the save.
    RequestSave::Request request(const QList<ChargeLine> &lines) const
    {
        // stockLocation "224" differs from the medicine's 179, so the PH/179 case shows that each
        // stock line uses its own location. The doctor D02 appears in AddRequest.
        RequestSave::Request request;
        request.mode = Mode::LateCharge;
        request.hospNum = AdmissionHospNum;
        request.idNum = request.patIdNum = Admission;
        request.room = QStringLiteral("401");
        request.doctorCode = QStringLiteral("D02");
        request.stockLocation = QStringLiteral("224"); // the window's: the last item looked up
        request.employeeCode = request.packageUser = ClerkCode;
        request.lines = lines;
        request.packageItems
            = {UnusedPackageItem {"200111", "MN", "PARACETAMOL 500MG TAB", 4, Money::fromInteger(10), "179", "NP001"},
               UnusedPackageItem {"100234", "UR", "TECHNETIUM-99M KIT", 1, Money::fromInteger(850), "224", "NP001"}};
        return request;
    }

    // Builds the stock-card poster and the save on the globals that sign-in and connectComponents
    // set.
    RequestSave::Result save(const RequestSave::Request &request)
    {
        const StockCardPosting stockCard(*gMedItem, ClerkCode);
        return RequestSave(*gConnection, stockCard).save(request);
    }

    QString text(const QString &sql) { return data.scalar(sql).toString(); }
};

// Each case gives one line's expected procedure calls and the row counts it leaves in each table.
struct LineCase
{
    const char *name;
    ChargeLine line;
    QStringList calls; // after the slip counter and the line's request counter
    int requests; // NUCLEAR..tbNucMaster
    int bills; // BILLING..tbPatientCharges, all "I"
    QString stock; // INVENTORY..tbInvStockCard "source/location", "" for none
    int unused; // STATION..tbAdmPackageUnused
};

class LateChargeByLine
    : public LateChargeSaveTest
    , public ::testing::WithParamInterface<LineCase>
{
};

TEST_P(LateChargeByLine, callsAndRows)
{
    const LineCase &c = GetParam();
    // The slip counter goes from 500 to 501 and the request counter from 900 to 901 for the one
    // line. The line gets slip "C500J" and request 900, and tbNucSlip then holds "501/901".
    setCounters(500, 900);
    const RequestSave::Result result = save(request({c.line}));
    ASSERT_TRUE(result.saved);
    EXPECT_EQ(result.chargeSlipNumber, QStringLiteral("C500J"));

    EXPECT_EQ(calledProcedures(), QStringList({SlipCounter, RequestCounter}) + c.calls);
    EXPECT_EQ(data.count(QStringLiteral("tbNucMaster")), c.requests);
    EXPECT_EQ(data.count(QStringLiteral("STATION..tbNurseLogBook")), 1) << "every line has its log-book entry";
    EXPECT_EQ(data.count(QStringLiteral("BILLING..tbPatientCharges")), c.bills);
    // Every bill is written with patient type "I", whatever the line.
    EXPECT_EQ(text("SELECT COUNT(*) FROM BILLING..tbPatientCharges WHERE PatientType <> 'I'"), QStringLiteral("0"));
    // COALESCE turns "no stock-card row" into "", and MAX reduces one row to its
    // "source/location".
    EXPECT_EQ(text("SELECT COALESCE(MAX(StockSource || '/' || LocationID), '') FROM INVENTORY..tbInvStockCard"),
              c.stock);
    EXPECT_EQ(data.count(QStringLiteral("STATION..tbAdmPackageUnused")), c.unused);
    // One admission number and one slip on every row written.
    for (const char *table : {"tbNucMaster", "BILLING..tbPatientCharges", "INVENTORY..tbInvStockCard"}) {
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdNum <> '250010' OR RefNum <> 'C500J'")
                           .arg(QLatin1String(table))),
                  QStringLiteral("0"))
            << table;
    }
    EXPECT_EQ(text("SELECT IdNum || '/' || ReferenceNum || '/' || RequestNum FROM STATION..tbNurseLogBook"),
              QStringLiteral("250010/C500J/900"));
    EXPECT_EQ(text("SELECT ChargeSlip || '/' || RequestNum FROM tbNucSlip"), QStringLiteral("501/901"));
}

// Only exams call AddRequest, and stock lines post a stock card instead of a bill. The package
// line adds one UnusedItems call for each of the request's two unused items.
const QList<LineCase> lineCases {
    {"Exam", Exam, {AddRequest, LogBook, Bill}, 1, 1, "", 0},
    {"StatExam", StatExam, {AddRequest, LogBook, Bill}, 1, 1, "", 0},
    {"ProfessionalFee", ProfessionalFee, {LogBook, Bill}, 0, 1, "", 0},
    {"ReadersFee", ReadersFee, {LogBook, Bill}, 0, 1, "", 0},
    // Each stock line from its own location, whatever the window's last item was.
    {"MedicineAtThePharmacy", Medicine, {LogBook, StockCard}, 0, 0, "PH/179", 0},
    {"SupplyAtCentralSupply", Supply, {LogBook, StockCard}, 0, 0, "CS/224", 0},
    {"PackageItemWithUnusedItems", Package, {LogBook, StockCard, UnusedItems, UnusedItems}, 0, 0, "CS/224", 2},
};

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(LateCharge, LateChargeByLine, ::testing::ValuesIn(lineCases),
                         [](const ::testing::TestParamInfo<LineCase> &info) { return info.param.name; });

// A late charge statement by statement, with the values each procedure receives.
TEST_F(LateChargeSaveTest, callTextsInOrder)
{
    // The slip becomes "C1234J". The uncoded line makes no call and takes no request number, so
    // the exam, fee, medicine and package get requests 77, 78, 79 and 80.
    setCounters(1234, 77);
    ChargeLine uncoded;
    uncoded.department = QStringLiteral("NU");
    save(request({Exam, uncoded, ReadersFee, Medicine, Package}));
    // The bill's time has seconds and AM/PM. The stock card gets the same moment as 24-hour time
    // without seconds.
    const QString time = QStringLiteral("12/05/2026 02:07:09 PM");
    EXPECT_EQ(
        loggedTexts(),
        QStringList({
            "select getdate() as [server date]",
            "SELECT chargeslip FROM tbNucSlip",
            "sp_Nuclear_IncRefNum",
            "SELECT requestnum FROM tbNucSlip",
            "sp_Nuclear_IncRequestNum",
            "sp_Nuclear_AddRequest 'H0010','250010','77','BS01','4000','D02','I','C1234J','1203','77','','1','','NU'",
            "sp_addnurselogbook 'H0010','250010','BS01','BONE SCAN, WHOLE BODY','4000','1203','1203','C1234J','NU','I',"
            "'77','1'",
            "sp_addbill 'I','250010','" + time + "','C1234J','BS01','4000','NU','1203','1','','','H0010'",
            "SELECT requestnum FROM tbNucSlip",
            "sp_Nuclear_IncRequestNum",
            "sp_addnurselogbook 'H0010','250010','D02','(PF) DR. REYES, JOSE','500','1203','1203','C1234J','FN','I',"
            "'78','0'",
            "sp_addbill 'I','250010','" + time + "','C1234J','D02','500','FN','1203','0','','','H0010'",
            "SELECT requestnum FROM tbNucSlip",
            "sp_Nuclear_IncRequestNum",
            "sp_addnurselogbook 'H0010','250010','200111','PARACETAMOL 500MG TAB','25','1203','1203','C1234J','MN',"
            "'I','79','2'",
            "INVENTORY..spMedItem_AppendStockCard 'H0010','250010','200111','12/05/2026 14:07','C1234J',2,0,25,'1203',"
            "'PRN','','179','','401',0,'PH','PH','',NULL,NULL,NULL,'O'",
            "SELECT requestnum FROM tbNucSlip",
            "sp_Nuclear_IncRequestNum",
            "sp_addnurselogbook 'H0010','250010','100234','TECHNETIUM-99M KIT','850','1203','1203','C1234J','UR','I',"
            "'80','1'",
            "INVENTORY..spMedItem_AppendStockCard 'H0010','250010','100234','12/05/2026 14:07','C1234J',1,0,850,'1203',"
            "'PRN','','224','','401',0,'CS','CS','',NULL,NULL,NULL,'O'",
            "STATION..sp_Save_PackageItems_Unused '250010','NP001','200111','MN','4','10','179','1203','C1234J'",
            "STATION..sp_Save_PackageItems_Unused '250010','NP001','100234','UR','1','850','224','1203','C1234J'",
        }));
}

// Un-used package items are kept only with a line from a package, and only while the first has a code.
TEST_F(LateChargeSaveTest, unusedItemsNeedAPackageLine)
{
    // A supply that is not from a package saves no unused items.
    save(request({Supply}));
    EXPECT_EQ(data.count(QStringLiteral("STATION..tbAdmPackageUnused")), 0);
    RequestSave::Request blankFirst = request({Package});
    // A first item code of only spaces also saves none, even with a package line.
    blankFirst.packageItems.first().code = QStringLiteral("  ");
    save(blankFirst);
    EXPECT_EQ(data.count(QStringLiteral("STATION..tbAdmPackageUnused")), 0);

    ChargeLine empty;
    RequestSave::Request nothing = request({empty});
    // A single line with no code makes the save report not saved.
    EXPECT_FALSE(save(nothing).saved) << "no coded line: nothing written";
}

// A failure at any statement leaves every table and counter as they were.
TEST_F(LateChargeSaveTest, failureAtEveryStatementLeavesNothing)
{
    const QList<ChargeLine> lines {Exam, ReadersFee, Medicine, Package};
    // Runs the save once for each statement, failing a different one each time, and returns how
    // many statements there were. The 22 matches callTextsInOrder's calls without its uncoded
    // line.
    const int statements = failEachStatementInTurn(data, *gConnection, [&] { save(request(lines)); });
    // Clock and slip (3), the exam (5), the fee (4), the medicine (4), the package item (4) and its two
    // un-used items.
    EXPECT_EQ(statements, 3 + 5 + 4 + 4 + 4 + 2);
}

} // namespace
