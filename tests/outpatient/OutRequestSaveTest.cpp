// The out-patient modes of the request save: which calls each mode makes for each kind of line and
// the rows they leave, the call texts in order, a failure at every statement through the window,
// and two workstations saving at once.
#include "OutRequestFixture.h"
#include "core/Globals.h"
#include "core/StockCardPosting.h"
#include "inpatient/RequestSave.h"
#include "platform/db/CallLog.h"
#include "platform/db/StatementFault.h"
#include "platform/suite/CatalogList.h"
#include "platform/suite/clsMedItem.h"
#include "support/ChargeLineValues.h"
#include "support/Keyboard.h"
#include "support/RequestSaveCalls.h"
#include "support/SaveWorkstations.h"
#include "support/StatementFaults.h"

#include <QRegularExpression>
#include <QSet>

namespace {

using Mode = RequestSave::Mode;

// Department, code, particular, price, quantity and amount; the exam is the only kind of line that
// writes a request row in charge mode (ChargeExam expects one, the other charge cases none).
const ChargeLine Exam = chargeLine("NU", "BS01", "BONE SCAN, WHOLE BODY", "5000", "1", "5000");
// Fee lines carry no price or quantity, only an amount, and the cases expect them billed in charge
// and ward modes and never stocked.
const ChargeLine ProfessionalFee = chargeLine("MD", "D01", "(PF) DR. SANTOS, ANA", "", "", "800");
const ChargeLine ReadersFee = chargeLine("FN", "D02", "(PF) DR. REYES, JOSE", "", "", "500");
// The seventh value reappears as the stock card's LocationID in the expected "PH/179", and
// Supply's as "CS/224".
const ChargeLine Medicine = chargeLine("MN", "200111", "PARACETAMOL 500MG TAB", "12.50", "2", "25", "179");
const ChargeLine Supply = chargeLine("UR", "100234", "TECHNETIUM-99M KIT", "850", "1", "850", "224");

// A copy of Supply marked as a package line with its package code; its cases expect the same calls
// and the same "CS/224" stock row as Supply, so in these modes the package origin changes neither.
ChargeLine packageLine()
{
    ChargeLine packaged = Supply;
    packaged.origin = ChargeLine::Origin::Package;
    packaged.packageCode = QStringLiteral("NP001");
    return packaged;
}
const ChargeLine Package = packageLine();

using namespace savecalls;

// The rows one case expects after its save, compared table by table in callsAndRows.
struct Written
{
    int requests; // NUCLEAR..tbNucMaster
    int logBook; // STATION..tbNurseLogBook rows the save added
    int bills; // BILLING..tbPatientCharges, all of patient type "O"
    // Compared with the MAX of "StockSource/LocationID", so with at most one stock row it is that
    // row; COALESCE turns no row into "".
    QString stock; // INVENTORY..tbInvStockCard: "source/location", or "" for none
};

// The name becomes the instance's test name through the lambda given to INSTANTIATE_TEST_SUITE_P,
// so each must be unique and usable as a test name.
struct SaveCase
{
    const char *name;
    Mode mode;
    ChargeLine line;
    QStringList calls; // the procedures, in order
    Written written;
};

class OutSaveTest : public OutRequestTest
{
protected:
    // A request of the visit in a mode, as the window hands it to the save.
    RequestSave::Request request(Mode mode, const QList<ChargeLine> &lines) const
    {
        RequestSave::Request request;
        request.mode = mode;
        // Cash mode has no visit: both numbers are the walk-in's, and the receipt fills cashOrNum,
        // which stays empty in the other two modes.
        request.hospNum = mode == Mode::OutPatientCash ? WalkIn : VisitHospNum;
        request.idNum = mode == Mode::OutPatientCash ? WalkIn : Visit;
        request.patIdNum = request.idNum;
        request.room = QStringLiteral("OPD");
        request.doctorCode = QStringLiteral("D02");
        request.cashOrNum = mode == Mode::OutPatientCash ? Receipt : QString();
        // The same for every line, yet the Supply cases expect location 224 and Medicine 179, so
        // the stock rows show each line's own location.
        request.stockLocation = QStringLiteral("179"); // the last item looked up
        request.employeeCode = request.packageUser = ClerkCode;
        request.lines = lines;
        // One unused package item in every mode; callsAndRows checks that none of them reaches
        // STATION..tbAdmPackageUnused.
        request.packageItems
            = {UnusedPackageItem {"100234", "UR", "TECHNETIUM-99M KIT", 1, Money::fromInteger(850), "224", "NP001"}};
        return request;
    }

    RequestSave::Result save(const RequestSave::Request &request)
    {
        // A fresh posting and RequestSave for each call, both over the shared globals, so no state
        // carries between saves except what the database holds.
        const StockCardPosting stockCard(*gMedItem, ClerkCode);
        return RequestSave(*gConnection, stockCard).save(request);
    }
};

class SaveByModeAndLine
    : public OutSaveTest
    , public ::testing::WithParamInterface<SaveCase>
{
};

TEST_P(SaveByModeAndLine, callsAndRows)
{
    const SaveCase &c = GetParam();
    ChargeLine saved = c.line;
    // The ward save looks for its request's ward rows, so both ward tables get a row keyed by
    // "WR-7", the visit, patient type "O" and the line's own department and code.
    if (c.mode == Mode::OutPatientWardRequest) {
        saved.origin = ChargeLine::Origin::Ward;
        saved.wardRequestNumber = QStringLiteral("WR-7");
        for (const char *table : {"STATION..tbNurseCommunicationFile", "STATION..tbNurseLogBook"}) {
            data.insert(QString::fromLatin1(table),
                        {{"RequestNum", "WR-7"},
                         {"IdNum", Visit},
                         {"HospNum", VisitHospNum},
                         {"PatientType", "O"},
                         {"RevenueID", saved.department},
                         {"ItemID", saved.code},
                         {"RequestDate", "2026-12-05 09:00:00"}});
        }
    }
    // Taken after the seeding, so the difference counts only the log-book rows the save itself
    // adds.
    const int logBookBefore = data.count(QStringLiteral("STATION..tbNurseLogBook"));

    // Fatal, so a refused save ends the case before its counts are compared.
    ASSERT_TRUE(save(request(c.mode, {saved})).saved);

    EXPECT_EQ(calledProcedures(), c.calls);
    EXPECT_EQ(data.count(QStringLiteral("tbNucMaster")), c.written.requests);
    EXPECT_EQ(data.count(QStringLiteral("STATION..tbNurseLogBook")) - logBookBefore, c.written.logBook);
    EXPECT_EQ(data.count(QStringLiteral("BILLING..tbPatientCharges")), c.written.bills);
    // Whatever the mode, no charge row may carry a patient type other than "O".
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbPatientCharges WHERE PatientType <> 'O'")),
              Value(qint64(0)));
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COALESCE(MAX(StockSource || '/' || LocationID), '') FROM "
                                         "INVENTORY..tbInvStockCard"))
                  .toString(),
              c.written.stock);
    EXPECT_EQ(data.count(QStringLiteral("STATION..tbAdmPackageUnused")), 0) << "the out-patient save keeps none";
    // The seeded ward rows are written back with status X and the slip reference; "C1J" follows
    // the "C" + slip + "J" pattern that callTexts shows as "C1234J" after setCounters(1234, 77).
    if (c.mode == Mode::OutPatientWardRequest) {
        for (const char *table : {"STATION..tbNurseCommunicationFile", "STATION..tbNurseLogBook"}) {
            EXPECT_EQ(data.scalar(QStringLiteral("SELECT RecordStatus || '/' || ReferenceNum FROM %1 WHERE RequestNum "
                                                 "= 'WR-7'")
                                      .arg(QLatin1String(table))),
                      Value(QStringLiteral("X/C1J")))
                << table;
        }
    }
}

// Charge mode draws a slip number once, then a request number and a log-book row for each line,
// then bills the line or posts it to the stock card.
const QStringList ChargeBilled {SlipCounter, RequestCounter, LogBook, Bill};
const QStringList ChargeStocked {SlipCounter, RequestCounter, LogBook, StockCard};
// Ward mode first updates the ward status, always adds a request, and checks the ward's
// communication and log-book rows instead of adding a log-book row.
const QStringList WardBilled {WardStatus, SlipCounter, RequestCounter, AddRequest, CheckRequest, CheckLogBook, Bill};
const QStringList WardStocked {WardStatus,   SlipCounter,  RequestCounter, AddRequest,
                               CheckRequest, CheckLogBook, StockCard};
// Cash mode draws no slip number and neither bills nor stocks, whatever the line.
const QStringList Cash {RequestCounter, AddRequest, LogBook};

// Written is {requests, logBook, bills, stock}; for example, ChargeMedicine {0, 1, 0, "PH/179"}
// writes no request row, one log-book row, no bill and one stock row.
const QList<SaveCase> saveCases {
    {"ChargeExam",
     Mode::OutPatientCharge,
     Exam,
     {SlipCounter, RequestCounter, AddRequest, LogBook, Bill},
     {1, 1, 1, ""}},
    {"ChargeProfessionalFee", Mode::OutPatientCharge, ProfessionalFee, ChargeBilled, {0, 1, 1, ""}},
    {"ChargeReadersFee", Mode::OutPatientCharge, ReadersFee, ChargeBilled, {0, 1, 1, ""}},
    {"ChargeMedicine", Mode::OutPatientCharge, Medicine, ChargeStocked, {0, 1, 0, "PH/179"}},
    {"ChargeSupply", Mode::OutPatientCharge, Supply, ChargeStocked, {0, 1, 0, "CS/224"}},
    {"ChargePackageItem", Mode::OutPatientCharge, Package, ChargeStocked, {0, 1, 0, "CS/224"}},
    {"WardExam", Mode::OutPatientWardRequest, Exam, WardBilled, {1, 0, 1, ""}},
    {"WardProfessionalFee", Mode::OutPatientWardRequest, ProfessionalFee, WardBilled, {1, 0, 1, ""}},
    {"WardReadersFee", Mode::OutPatientWardRequest, ReadersFee, WardBilled, {1, 0, 1, ""}},
    {"WardMedicine", Mode::OutPatientWardRequest, Medicine, WardStocked, {1, 0, 0, "PH/179"}},
    {"WardSupply", Mode::OutPatientWardRequest, Supply, WardStocked, {1, 0, 0, "CS/224"}},
    {"WardPackageItem", Mode::OutPatientWardRequest, Package, WardStocked, {1, 0, 0, "CS/224"}},
    {"CashExam", Mode::OutPatientCash, Exam, Cash, {1, 1, 0, ""}},
    {"CashProfessionalFee", Mode::OutPatientCash, ProfessionalFee, Cash, {1, 1, 0, ""}},
    {"CashReadersFee", Mode::OutPatientCash, ReadersFee, Cash, {1, 1, 0, ""}},
    {"CashMedicine", Mode::OutPatientCash, Medicine, Cash, {1, 1, 0, ""}},
    {"CashSupply", Mode::OutPatientCash, Supply, Cash, {1, 1, 0, ""}},
    {"CashPackageItem", Mode::OutPatientCash, Package, Cash, {1, 1, 0, ""}},
};

INSTANTIATE_TEST_SUITE_P(OutPatient, SaveByModeAndLine, ::testing::ValuesIn(saveCases),
                         [](const ::testing::TestParamInfo<SaveCase> &info) { return info.param.name; });

// One request per mode, statement by statement, with the values each procedure receives.
TEST_F(OutSaveTest, callTextsInOrder)
{
    // Slip 1234 and request 77: the slip is drawn once (reference "C1234J"), while the three lines
    // draw 77, 78 and 79, one IncRequestNum each.
    setCounters(1234, 77);
    save(request(Mode::OutPatientCharge, {Exam, ReadersFee, Medicine}));
    // The bill receives this 12-hour time, while the stock card call receives the same moment as
    // "12/05/2026 14:07".
    const QString time = QStringLiteral("12/05/2026 02:07:09 PM");
    EXPECT_EQ(
        loggedTexts(),
        QStringList({
            "select getdate() as [server date]",
            "SELECT chargeslip FROM tbNucSlip",
            "sp_Nuclear_IncRefNum",
            "SELECT requestnum FROM tbNucSlip",
            "sp_Nuclear_IncRequestNum",
            "sp_Nuclear_AddRequest "
            "'0000109','500101B','77','BS01','5000','D02','I','C1234J','1203','77','','1','','NU'",
            "sp_addnurselogbook '0000109','500101B','BS01','BONE SCAN, WHOLE BODY','5000','1203','1203','C1234J','NU',"
            "'I','77','1'",
            "sp_addbill 'O','500101B','" + time + "','C1234J','BS01','5000','NU','1203','1','','','0000109'",
            "SELECT requestnum FROM tbNucSlip",
            "sp_Nuclear_IncRequestNum",
            "sp_addnurselogbook '0000109','500101B','D02','(PF) DR. REYES, JOSE','500','1203','1203','C1234J','FN',"
            "'I','78','0'",
            "sp_addbill 'O','500101B','" + time + "','C1234J','D02','500','FN','1203','0','','','0000109'",
            "SELECT requestnum FROM tbNucSlip",
            "sp_Nuclear_IncRequestNum",
            "sp_addnurselogbook '0000109','500101B','200111','PARACETAMOL 500MG TAB','25','1203','1203','C1234J','MN',"
            "'I','79','2'",
            "INVENTORY..spMedItem_AppendStockCard '0000109','500101B','200111','12/05/2026 14:07','C1234J',2,0,25,"
            "'1203','PRN','','179','','OPD',0,'PH','PH','',NULL,NULL,NULL,'O'",
        }));

    // The ward's variant: its request number as the tenth value and its rows searched under "O".
    db::CallLog::instance().clear();
    // The second save continues the counters: slip 1235 and request 80, with the ward number in
    // the place where charge mode sent the request number '77'.
    ChargeLine ward = Exam;
    ward.origin = ChargeLine::Origin::Ward;
    ward.wardRequestNumber = QStringLiteral("WR-1");
    save(request(Mode::OutPatientWardRequest, {ward}));
    // The ward rows found are then updated (write-backs, not calls).
    EXPECT_EQ(loggedTexts().filter(QRegularExpression("^sp_(Nuclear_AddRequest|check)")),
              QStringList({"sp_Nuclear_AddRequest '0000109','500101B','80','BS01','5000','D02','I','C1235J','1203',"
                           "'WR-1','','1','','NU'",
                           "sp_checknursecommunicationfile '0','O','NU','BS01','500101B','WR-1'",
                           "sp_checknurselogbook '0','O','500101B','NU','BS01','WR-1'"}));

    // The cash variant: the receipt as the reference, no slip number drawn, nothing billed.
    db::CallLog::instance().clear();
    // Cash draws request 81 and no slip; the receipt becomes the request's reference, while the
    // log-book row's reference stays empty.
    save(request(Mode::OutPatientCash, {Exam}));
    EXPECT_EQ(loggedTexts(),
              QStringList({"select getdate() as [server date]", "SELECT requestnum FROM tbNucSlip",
                           "sp_Nuclear_IncRequestNum",
                           "sp_Nuclear_AddRequest 'W1001','W1001','81','BS01','5000','D02','I','OR0012345','1203','',"
                           "'','1','','NU'",
                           "sp_addnurselogbook 'W1001','W1001','BS01','BONE SCAN, WHOLE BODY','5000','1203','1203','',"
                           "'NU','I','81','1'"}));
    // Two charge-style saves moved the slip from 1234 to 1236, and five request draws moved the
    // request number from 77 to 82.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT ChargeSlip || '/' || RequestNum FROM tbNucSlip")),
              Value(QStringLiteral("1236/82")));
}

// A failure at any statement of a save leaves every table and counter as they were; through the
// window, the window stays open with its lines, and the next Save goes through.
TEST_F(OutSaveTest, failureAtEveryStatementLeavesNothingAndKeepsTheWindow)
{
    // Four lines, the last of them Supply, whose code 100234 the window later shows on grid row 4.
    const QList<ChargeLine> lines {Exam, ReadersFee, Medicine, Supply};
    const int statements
        = failEachStatementInTurn(data, *gConnection, [&] { save(request(Mode::OutPatientCharge, lines)); });
    // 20 statements: 3 opening ones (server date, slip select, IncRefNum), 5 for the exam (select,
    // increment, add request, log book, bill) and 4 for each of the other three lines.
    EXPECT_EQ(statements, 3 + 5 + 4 + 4 + 4);

    showOpen(loadCharge(Visit), [&](frmOutRequest &form) {
        for (const ChargeLine &entered : lines) {
            form.chargeGrid().addLine(entered);
        }
        form.enablePackageSave();
        const QString before = data.contents();
        // Each pass fails one statement of a Save from the window: the message must appear, the
        // window must stay loaded with its four coded lines, and the database must match its
        // contents from before the loop.
        for (int step = 1; step <= statements; ++step) {
            db::failNthStatement(step);
            ui.expectMessage(QStringLiteral("Injected failure of this statement (test switch)."));
            form.cmdSave->click();
            ASSERT_TRUE(form.isLoaded()) << "after a failure at statement " << step;
            EXPECT_FALSE(form.Saved());
            EXPECT_EQ(form.chargeGrid().codedLines().size(), 4);
            EXPECT_EQ(form.grdPackage->TextMatrix(4, ChargeGrid::ColCode), "100234");
            EXPECT_EQ(data.contents(), before) << "after a failure at statement " << step;
        }
        // With the fault cleared, the same lines save on the next click and the window closes.
        db::clearStatementFault();
        ui.expectMessageStartingWith(QStringLiteral("Data Successfully Saved!\r\nChargeSlip No.: 'C"))
            .withTitle("Message");
        form.cmdSave->click();
        EXPECT_FALSE(form.isLoaded());
    });
    // Counts the distinct slip references billed; the failed attempts leave none of their own.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(DISTINCT RefNum) FROM BILLING..tbPatientCharges")),
              Value(qint64(2)));
}

// One workstation's part of the test below, run in a child process (skipped when run directly).
constexpr int Saves = 12;

// Only a child process started by twoWorkstationsSaveAtOnce gets a data folder; a direct run finds
// it empty and skips.
TEST(OutSaveWorkstation, savesRequests)
{
    const QString folder = ChildProcesses::dataFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "started by OutSaveTest.twoWorkstationsSaveAtOnce";
    }
    RequestSave::Request r;
    r.mode = Mode::OutPatientCharge;
    r.hospNum = QStringLiteral("0000109");
    r.idNum = r.patIdNum = QStringLiteral("500101B");
    r.room = QStringLiteral("OPD");
    r.doctorCode = QStringLiteral("D02");
    r.employeeCode = QStringLiteral("1203");
    // Three lines per save: one exam, one fee and one supply.
    r.lines = {Exam, ReadersFee, Supply};
    // Its results go back to the parent through the data folder.
    ASSERT_TRUE(ChildProcesses::writeResults(workstations::saveRepeatedly(folder, r, Saves)));
}

TEST_F(OutSaveTest, twoWorkstationsSaveAtOnce)
{
    const QSet<QString> slips
        = workstations::slipsOfTwo(QStringLiteral("OutSaveWorkstation.savesRequests"), data.path());
    // 24 distinct slips from 24 saves, so the two workstations never drew the same slip number.
    EXPECT_EQ(slips.size(), 2 * Saves);
    // Each save's three lines drew their own request numbers: one request row (the exam), three log-book rows.
    EXPECT_EQ(data.count(QStringLiteral("tbNucMaster")), 2 * Saves);
    // 12 saves × 2 workstations × 3 lines = 72 distinct request numbers among the log-book rows
    // whose reference starts with "C".
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(DISTINCT RequestNum) FROM STATION..tbNurseLogBook WHERE "
                                         "substr(ReferenceNum, 1, 1) = 'C'")),
              Value(qint64(2 * Saves * 3)));
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(DISTINCT RefNum) FROM BILLING..tbPatientCharges")),
              Value(qint64(2 * Saves)));
    // Both counters end one past the last value drawn: slip 25 and request 73, which these
    // expected values derive from counters that start at 1.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT ChargeSlip || '/' || RequestNum FROM tbNucSlip")),
              Value(QStringLiteral("%1/%2").arg(2 * Saves + 1).arg(2 * Saves * 3 + 1)));
}

} // namespace

namespace {

// The request goes out under the doctor the code box shows: a code typed there without Enter is looked
// up first, and one that names no doctor keeps the window open with nothing saved.
// The visit's doctor is the request's unless the clerk names another: boxes left empty or emptied
// keep it, the name box's search and a known code typed replace it, and a code that names no one
// doctor is refused at Save.
TEST_F(OutSaveTest, theDoctorAtSave)
{
    const struct
    {
        const char *name;
        // Set as text, then one key is typed after it, since the name box searches only when a key
        // arrives.
        const char *namePrefix; // in the name box, then one key typed: it searches at every key
        // nullptr leaves the code box untouched, while "" still clears it through typing.
        const char *codeTyped; // typed into the code box, no Enter ("" types and empties it)
        const char *refusal;
        const char *saved;
    } cases[] = {
        {"boxes left empty", nullptr, nullptr, nullptr, "D02"},
        {"name box", "REYN", nullptr, nullptr, "D03"},
        {"code typed", nullptr, "D03", nullptr, "D03"},
        {"code typed, then emptied", nullptr, "", nullptr, "D02"},
        {"unknown code", nullptr, "D9", "There is no doctor with the code 'D9'.", nullptr},
        {"several doctors, list closed", nullptr, "D", "You must fill in the Requesting Doctor First!", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before each case, so a refusal can be checked as no new request row.
        const int rows = data.count(QStringLiteral("tbNucMaster"));
        showOpen(loadCharge(Visit), [&](frmOutRequest &form) {
            EXPECT_EQ(form.txtDoctorID->text(), QString()) << "the boxes start empty";
            EXPECT_EQ(form.txtDoctor->text(), QString());
            form.chargeGrid().addLine(Exam);
            form.enablePackageSave();
            if (c.namePrefix) {
                form.txtDoctor->setText(QLatin1String(c.namePrefix));
                form.txtDoctor->setFocus();
                form.txtDoctor->setCursorPosition(int(qstrlen(c.namePrefix)));
                keys::type("x");
                EXPECT_EQ(form.txtDoctor->text(), QStringLiteral("REYNA,MARIA "));
            }
            if (c.codeTyped) {
                form.txtDoctorID->setFocus();
                // Typing "D0", selecting it and pressing Backspace makes the box one the clerk has
                // edited before the case's code goes in, so "" leaves it emptied rather than
                // untouched.
                keys::type("D0");
                form.txtDoctorID->selectAll();
                keys::press(Qt::Key_Backspace);
                keys::type(QLatin1String(c.codeTyped));
            }
            // "D" matches several doctors, so a catalog list opens; closing it without a choice
            // leads to the refusal expected for this case.
            if (c.codeTyped && QLatin1String(c.codeTyped) == QLatin1String("D")) {
                ui.onModal<Corvane_Catalog::frmCatalogList>(
                    [](Corvane_Catalog::frmCatalogList &list) { list.forceUnload(); });
            }
            if (c.refusal) {
                ui.expectMessage(QLatin1String(c.refusal)).withTitle("DoctorId");
            } else {
                ui.expectMessageStartingWith(QStringLiteral("Data Successfully Saved!\r\nChargeSlip No.: 'C"));
            }
            form.cmdSave->click();
            ui.verify();
            // The window stays loaded only when Save was refused.
            EXPECT_EQ(form.isLoaded(), c.refusal != nullptr);
        });
        if (c.saved) {
            // The highest RequestNum is the row this case just saved, so its doctor code is the
            // one the request went out under.
            EXPECT_EQ(data.scalar(QStringLiteral("SELECT RequestDocCode FROM tbNucMaster ORDER BY RequestNum DESC "
                                                 "LIMIT 1")),
                      Value(QLatin1String(c.saved)));
        } else {
            EXPECT_EQ(data.count(QStringLiteral("tbNucMaster")), rows) << "nothing saved";
        }
    }
}

} // namespace
