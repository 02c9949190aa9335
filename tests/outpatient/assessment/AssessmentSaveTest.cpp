// The assessment save: the numbers drawn, the rows written and the call texts over the shapes a line
// can take; refusals that write nothing; atomicity under a failure at every statement; and two
// workstations assessing at once.
#include "hospitaldb/ProcedureCatalogue.h"
#include "hospitaldb/SqliteSession.h"
#include "hospitaldb/SqliteStatement.h"
#include "outpatient/SaveAssessment.h"
#include "platform/db/CallLog.h"
#include "platform/value/Format.h"
#include "support/ChildProcesses.h"
#include "support/ScriptedUi.h"
#include "support/StatementFaults.h"
#include "support/TestDataFolder.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

std::optional<Money> moneyOf(const char *text)
{
    const QString value = QString::fromLatin1(text);
    // An empty text means the cell holds no value. Any other text is parsed by format::val.
    return value.isEmpty() ? std::optional<Money>() : std::optional<Money>(format::val(value));
}

// A line as the grid holds it: prices and amounts as numbers, "" for none.
ChargeLine line(const char *department, const char *code, const char *particular, const char *price,
                const char *quantity, const char *amount)
{
    ChargeLine line;
    line.department = QString::fromLatin1(department);
    line.code = QString::fromLatin1(code);
    line.particular = QString::fromLatin1(particular);
    line.price = moneyOf(price);
    const QString count = QString::fromLatin1(quantity);
    // Any non-empty quantity goes through toInt, so text that is not a number becomes 0.
    line.quantity = count.isEmpty() ? std::optional<int>() : std::optional<int>(count.toInt());
    line.amount = moneyOf(amount);
    return line;
}

// ProfessionalFee and SameDoctorReads share code 1001 under MD and FN, which the refusal case
// uses. NoCode has an empty code, so the save skips it. NoAmount has a price but no amount, so the
// save writes the price instead.
const ChargeLine BoneScan = line("NU", "101", "BONE SCAN (WHOLE BODY)", "8500", "1", "8500.00");
const ChargeLine StatThyroid = line("NU", "102", "THYROID SCAN", "4375", "1", "4375.00");
const ChargeLine ProfessionalFee = line("MD", "1001", "(PF) DR. VILLANUEVA, ERNESTO", "", "", "1500.00");
const ChargeLine ReadersFee = line("FN", "1002", "(PF) DR. CASTILLO, MARIA TERESA", "", "", "1000.00");
const ChargeLine SameDoctorReads = line("FN", "1001", "(PF) DR. VILLANUEVA, ERNESTO", "", "", "800.00");
const ChargeLine NoCode = line("NU", "", "NUCLEAR MEDICINE", "", "", "");
const ChargeLine NoQuantity = line("NU", "103", "THYROID SCAN WITH UPTAKE", "4800", "", "4800.00");
const ChargeLine NoAmount = line("NU", "104", "RADIOACTIVE IODINE UPTAKE", "2500", "1", "");

class AssessmentSaveTest : public ::testing::Test
{
protected:
    // With the counters at 1234 and 77, the first save draws assessment NU1235 and request NU78,
    // because each counter is read, incremented and written back.
    AssessmentSaveTest() { setCounters(1234, 77); }

    SaveAssessment::Assessment assessment(const QList<ChargeLine> &lines) const
    {
        SaveAssessment::Assessment a;
        a.hospNum = QStringLiteral("0000105");
        a.idNum = QStringLiteral("T0000105C");
        a.patientName = QStringLiteral("PINEDA, MARK ANTHONY CRUZ");
        // The padded doctor code is expected back as plain 1005 in both the calls and the rows, so
        // the save must trim it.
        a.doctorCode = QStringLiteral(" 1005 ");
        a.employeeCode = QStringLiteral("1203");
        a.deptCode = QStringLiteral("NU");
        a.lines = lines;
        return a;
    }

    SaveAssessment::Result save(const QList<ChargeLine> &lines)
    {
        return SaveAssessment(data.connection()).save(assessment(lines));
    }

    void setCounters(qint64 assessmentNum, qint64 requestNum)
    {
        // The counters are set through a separate connection, which is then closed. The log is
        // cleared afterwards so this UPDATE never shows in a test's logged texts.
        db::Connection fixture(data.path());
        fixture.execute(QStringLiteral("UPDATE BILLING..tbAssessmentNum SET AssessmentNum = ?, RequestNum = ?"),
                        {Value(assessmentNum), Value(requestNum)});
        fixture.Close();
        db::CallLog::instance().clear();
    }

    QString counters()
    {
        return data.scalar(QStringLiteral("SELECT AssessmentNum || '/' || RequestNum FROM BILLING.tbAssessmentNum"))
            .toString();
    }

    // The assessment's rows as the status and the cashier read them, in the order written.
    QStringList rows()
    {
        // A missing OR number reads as "-". A row's RecordStatus is expected empty while the line
        // is pending.
        const Value text = data.scalar(QStringLiteral(
            "SELECT group_concat(r, '\n') FROM (SELECT AssessmentNum || '|' || RequestNum || '|' || HospNum || '|' || "
            "IdNum || '|' || PatientName || '|' || TransDate || '|' || ItemID || '|' || money_text(Amount) || '|' || "
            "Quantity || '|' || RevenueID || '|' || DeptCode || '|' || DoctorID || '|' || UserID || '|' || "
            "RecordStatus || '|' || COALESCE(ORNumber, '-') AS r FROM tbNucCashAssessment ORDER BY AssessID) AS "
            "lines"));
        // group_concat over no rows gives NULL, which becomes an empty list rather than a list
        // holding one empty string.
        return text.isNull() ? QStringList() : text.toString().split(QLatin1Char('\n'));
    }

    static QStringList loggedTexts()
    {
        QStringList texts;
        for (const db::CallLogEntry &entry : db::CallLog::instance().entries()) {
            texts << entry.text();
        }
        return texts;
    }

    TestDataFolder data;
};

// These are the exact texts the save is expected to log. The assessment counter is read once per
// save, and the request counter once per written line.
const QString AssessmentCounter = QStringLiteral("SELECT *,getdate() as [server date] FROM BILLING..tbAssessmentNum");
const QString RequestCounter = QStringLiteral("Select * From BILLING..tbAssessmentNum");

// The call texts of one written line: the class check, the request counter read and written back, and
// the line itself.
QStringList lineCalls(const char *lineClass, const char *code, const char *requestNum, const char *rest)
{
    // mid(2) drops the two-letter prefix, so request "NU78" is expected to be logged as
    // "tbAssessmentNum 78".
    return {QStringLiteral("spNuclear_CheckCashAsses '%1','%2','NU1235'").arg(lineClass, code), RequestCounter,
            QStringLiteral("tbAssessmentNum %1").arg(QString::fromLatin1(requestNum).mid(2)),
            QStringLiteral("spNuclear_AddCashAsses '0000105','T0000105C','PINEDA, MARK ANTHONY CRUZ','12/05/2026 "
                           "02:07:09 PM','%1','%2',%3")
                .arg(requestNum, code, rest)};
}

struct ShapeCase
{
    const char *name;
    QList<ChargeLine> lines;
    QStringList lineCalls; // after the assessment counter, in order
    QStringList requestNumbers;
    QStringList rows; // ItemID|Amount|Quantity|RevenueID|DeptCode of each row written
};

class SaveByLineShape
    : public AssessmentSaveTest
    , public ::testing::WithParamInterface<ShapeCase>
{
};

TEST_P(SaveByLineShape, numbersRowsAndCalls)
{
    // The fixture's constructor already cleared the log, so clearing it here keeps anything logged
    // since then out of the comparison.
    const ShapeCase &c = GetParam();
    db::CallLog::instance().clear();

    const SaveAssessment::Result result = save(c.lines);

    ASSERT_EQ(result.outcome, SaveAssessment::Outcome::Saved);
    EXPECT_EQ(result.assessmentNum, QStringLiteral("NU1235"));
    EXPECT_EQ(result.requestNumbers, c.requestNumbers);
    // The expected log is the assessment counter read and its write-back, then four calls for each
    // written line. Lines the save skips add nothing.
    EXPECT_EQ(loggedTexts(), QStringList({AssessmentCounter, QStringLiteral("tbAssessmentNum 1235")}) + c.lineCalls);
    QStringList written;
    for (const QString &row : rows()) {
        // Field positions follow rows(): 0 assessment, 1 request, 6 item, 7 amount, 8 quantity, 9
        // revenue, 10 department, 11 doctor, 12 user, 13 status, 14 OR number.
        const QStringList f = row.split(QLatin1Char('|'));
        // Every row: the assessment, the patient, the server's time, the doctor, the clerk, pending.
        EXPECT_EQ(
            QStringList({f[0], f[2], f[3], f[4], f[5], f[11], f[12], f[13], f[14]}).join(QLatin1Char('|')),
            QStringLiteral("NU1235|0000105|T0000105C|PINEDA, MARK ANTHONY CRUZ|2026-12-05 14:07:09|1005|1203||-"));
        written << QStringList({f[1], f[6], f[7], f[8], f[9], f[10]}).join(QLatin1Char('|'));
    }
    EXPECT_EQ(written, c.rows);
    // The assessment counter moves once per save, and the request counter once per written line.
    // EmptyCodeBetweenLines writes two lines, so its expected counters are 1235/79.
    EXPECT_EQ(counters(), QStringLiteral("1235/%1").arg(77 + c.requestNumbers.size()));
}

// Exam lines are written with quantity 1 and an empty DeptCode. Fee lines, FN included, are
// checked and written under class MD with quantity 0 and DeptCode NU. A STAT exam is written like
// a routine one. A line without a code takes no request number, so the next line gets NU79.
const QList<ShapeCase> shapeCases {
    {"RoutineExam",
     {BoneScan},
     lineCalls("NU", "101", "NU78", "'8500','1203','NU1235','NU','','1005','1'"),
     {"NU78"},
     {"NU78|101|8500.00|1|NU|"}},
    {"StatExam",
     {StatThyroid},
     lineCalls("NU", "102", "NU78", "'4375','1203','NU1235','NU','','1005','1'"),
     {"NU78"},
     {"NU78|102|4375.00|1|NU|"}},
    {"ProfessionalFee",
     {ProfessionalFee},
     lineCalls("MD", "1001", "NU78", "'1500','1203','NU1235','MD','NU','1005','0'"),
     {"NU78"},
     {"NU78|1001|1500.00|0|MD|NU"}},
    {"ReadersFee",
     {ReadersFee},
     lineCalls("MD", "1002", "NU78", "'1000','1203','NU1235','MD','NU','1005','0'"),
     {"NU78"},
     {"NU78|1002|1000.00|0|MD|NU"}},
    {"EmptyCodeBetweenLines",
     {BoneScan, NoCode, ReadersFee},
     lineCalls("NU", "101", "NU78", "'8500','1203','NU1235','NU','','1005','1'")
         + lineCalls("MD", "1002", "NU79", "'1000','1203','NU1235','MD','NU','1005','0'"),
     {"NU78", "NU79"},
     {"NU78|101|8500.00|1|NU|", "NU79|1002|1000.00|0|MD|NU"}},
    {"EmptyQuantity",
     {NoQuantity},
     lineCalls("NU", "103", "NU78", "'4800','1203','NU1235','NU','','1005','0'"),
     {"NU78"},
     {"NU78|103|4800.00|0|NU|"}},
    {"EmptyAmountTakesThePrice",
     {NoAmount},
     lineCalls("NU", "104", "NU78", "'2500','1203','NU1235','NU','','1005','1'"),
     {"NU78"},
     {"NU78|104|2500.00|1|NU|"}},
    {"ExamAndFeeOfOneCode",
     {BoneScan, line("MD", "101", "(PF) DR. X", "", "", "300")},
     lineCalls("NU", "101", "NU78", "'8500','1203','NU1235','NU','','1005','1'")
         + lineCalls("MD", "101", "NU79", "'300','1203','NU1235','MD','NU','1005','0'"),
     {"NU78", "NU79"},
     {"NU78|101|8500.00|1|NU|", "NU79|101|300.00|0|MD|NU"}},
};

// The case name becomes the test's name, so each name has to be a valid gtest identifier.
INSTANTIATE_TEST_SUITE_P(Shapes, SaveByLineShape, ::testing::ValuesIn(shapeCases),
                         [](const ::testing::TestParamInfo<ShapeCase> &info) { return info.param.name; });

// A save that cannot be made as its lines stand writes nothing and draws no number.
TEST_F(AssessmentSaveTest, refusalsWriteNothing)
{
    struct Case
    {
        const char *name;
        QList<ChargeLine> lines;
        SaveAssessment::Outcome outcome;
        QString refusal;
    };
    // A line without an amount is refused only for a fee, since an exam falls back to its price.
    // Line numbers in the refusal text count from 1.
    const QList<Case> cases {
        {"no coded line", {NoCode, ChargeLine()}, SaveAssessment::Outcome::NothingToSave, QString()},
        {"same doctor as MD and FN",
         {BoneScan, ProfessionalFee, SameDoctorReads},
         SaveAssessment::Outcome::Refused,
         "Nothing was saved: line 3 ((PF) DR. VILLANUEVA, ERNESTO) repeats line 2 ((PF) DR. VILLANUEVA, ERNESTO)."},
        {"fee without an amount",
         {BoneScan, line("FN", "1002", "(PF) DR. CASTILLO, MARIA TERESA", "", "", "")},
         SaveAssessment::Outcome::Refused,
         "Nothing was saved: line 2 ((PF) DR. CASTILLO, MARIA TERESA) has no amount."},
    };
    for (const Case &c : cases) {
        // The empty log shows that a refused save reaches the database not at all, not even to
        // draw an assessment number. The unchanged contents show that nothing was written.
        const QString before = data.contents();
        db::CallLog::instance().clear();
        const SaveAssessment::Result result = save(c.lines);
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        EXPECT_EQ(result.refusal, c.refusal) << c.name;
        EXPECT_TRUE(db::CallLog::instance().entries().isEmpty()) << c.name;
        EXPECT_EQ(data.contents(), before) << c.name;
    }
}

// A line the check finds under the assessment number is not written and takes no request number;
// the lines after it are still saved.
TEST_F(AssessmentSaveTest, aLineTheCheckFindsIsSkipped)
{
    // The setup row carries number NU1235 and item 101, the number this save will draw and
    // BoneScan's code, so the check finds BoneScan.
    data.insert(QStringLiteral("tbNucCashAssessment"),
                {{"AssessmentNum", "NU1235"},
                 {"RequestNum", "NU70"},
                 {"HospNum", "0000105"},
                 {"IdNum", "T0000105C"},
                 {"TransDate", "2026-12-05 09:00:00"},
                 {"ItemID", "101"},
                 {"RevenueID", "NU"}});
    const SaveAssessment::Result result = save({BoneScan, ProfessionalFee, StatThyroid});
    // BoneScan is skipped, so ProfessionalFee takes NU78 and StatThyroid takes NU79. The request
    // counter therefore ends at 79.
    EXPECT_EQ(result.requestNumbers, QStringList({"NU78", "NU79"}));
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT group_concat(RequestNum || ':' || ItemID, ',') FROM "
                                         "(SELECT * FROM tbNucCashAssessment ORDER BY AssessID) AS lines")),
              Value(QStringLiteral("NU70:101,NU78:1001,NU79:102")));
    EXPECT_EQ(counters(), QStringLiteral("1235/79"));
}

// The check's classes: an exam code answers for "NU" lines only, a doctor's code for the fee lines
// (an "HS" line is checked with the fees, as the save checks it).
TEST_F(AssessmentSaveTest, checkAnswersByClass)
{
    // The HS line is expected to keep its own RevenueID, HS, with an empty DeptCode, unlike the MD
    // and FN fees, which get NU.
    save({BoneScan, ProfessionalFee, line("HS", "HS01", "HOSPITAL SERVICE", "200", "1", "200")});
    const auto found = [this](const char *lineClass, const char *code, const char *number = "NU1235") {
        // The check counts as having found a line when its result set has at least one row.
        return !data.connection().call(QStringLiteral("spNuclear_CheckCashAsses"), {lineClass, code, number}).Eof();
    };
    EXPECT_TRUE(found("NU", "101"));
    EXPECT_FALSE(found("MD", "101"));
    EXPECT_TRUE(found("MD", "1001"));
    EXPECT_FALSE(found("NU", "1001"));
    EXPECT_TRUE(found("MD", "HS01"));
    EXPECT_FALSE(found("NU", "101", "NU1236")) << "another assessment's lines are not this one's";
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT RevenueID || '|' || DeptCode FROM tbNucCashAssessment WHERE "
                                         "ItemID = 'HS01'")),
              Value(QStringLiteral("HS|")));
}

// The check runs once per line of every save: it searches the assessment's lines by number and code,
// never the whole table.
TEST_F(AssessmentSaveTest, checkSearchesTheAssessmentsLinesByIndex)
{
    // EXPLAIN QUERY PLAN is SQLite's, so the test runs only against the local folder.
    if (TestDataFolder::onServer()) {
        GTEST_SKIP() << "SQLite's query plan";
    }
    const hospitaldb::Procedure &check
        = hospitaldb::ProcedureCatalogue::instance().resolve(QStringLiteral("spNuclear_CheckCashAsses"));
    hospitaldb::SqliteSession session(data.path());
    // Every parameter is bound to "NU" only so that the statement can step. The fourth column of
    // SQLite's EXPLAIN QUERY PLAN output is the plan's detail text.
    const QByteArray sql = ("EXPLAIN QUERY PLAN " + check.body).toUtf8();
    hospitaldb::SqliteStatement statement(session.handle(), sql.constData());
    for (int i = 1; i <= statement.parameterCount(); ++i) {
        statement.bind(i, QVariant(QStringLiteral("NU")));
    }
    QStringList plan;
    while (statement.step()) {
        plan << statement.stored(3).toString();
    }
    statement.reset();
    EXPECT_EQ(plan,
              QStringList({"SEARCH tbNucCashAssessment USING INDEX ixNucCashAssessmentNum (AssessmentNum=? AND "
                           "ItemID=?)"}));
}

// A failure at any statement leaves both counters and every table as they were.
TEST_F(AssessmentSaveTest, failureAtEveryStatementLeavesNothing)
{
    // Three coded lines are written here, since NoCode is skipped. By the call pattern above that
    // is 2 + 3×4 = 14 calls, which is why at least 10 failed runs are expected.
    const int failed = failEachStatementInTurn(data, data.connection(), [this] {
        save({BoneScan, NoCode, ProfessionalFee, ReadersFee});
    });
    EXPECT_GE(failed, 10);
    // One run writing three lines moves the counters from 1234/77 to 1235/80. Any partly applied
    // failed run would show here as a higher count.
    EXPECT_EQ(counters(), QStringLiteral("1235/80")) << "the run that went through";
}

// One workstation's part of the test below, run in a child process (skipped when run directly).
constexpr int Saves = 20;

TEST(AssessmentWorkstation, savesAssessments)
{
    const QString folder = ChildProcesses::dataFolder();
    // The folder is empty unless the parent test started this process.
    if (folder.isEmpty()) {
        GTEST_SKIP() << "started by AssessmentSaveTest.twoWorkstationsAssessAtOnce";
    }
    db::Connection connection(folder);
    QStringList numbers;
    // Each save has two coded lines and no doctor code, so each draws one assessment number and
    // two request numbers.
    for (int i = 0; i < Saves; ++i) {
        SaveAssessment::Assessment a;
        a.hospNum = QStringLiteral("0000105");
        a.idNum = QStringLiteral("T0000105C");
        a.patientName = QStringLiteral("PINEDA, MARK ANTHONY CRUZ");
        a.employeeCode = QStringLiteral("1203");
        a.deptCode = QStringLiteral("NU");
        a.lines = {BoneScan, ReadersFee};
        const SaveAssessment::Result result = SaveAssessment(connection).save(a);
        // Each result reads like "NU1235:NU78,NU79", which the parent splits on ':' and ','.
        numbers << result.assessmentNum + QLatin1Char(':') + result.requestNumbers.join(QLatin1Char(','));
    }
    ASSERT_TRUE(ChildProcesses::writeResults(numbers));
}

TEST_F(AssessmentSaveTest, twoWorkstationsAssessAtOnce)
{
    QSet<QString> assessments;
    QSet<QString> requests;
    // Two child processes run this save loop against the same data folder at the same time.
    for (const ChildProcesses::Child &workstation :
         ChildProcesses::run(QStringLiteral("AssessmentWorkstation.savesAssessments"), data.path(), 2)) {
        ASSERT_TRUE(workstation.succeeded());
        for (const QString &saved : workstation.results) {
            const QStringList parts = saved.split(QLatin1Char(':'));
            assessments.insert(parts.at(0));
            for (const QString &request : parts.at(1).split(QLatin1Char(','))) {
                requests.insert(request);
            }
        }
    }
    // Each number being distinct shows that no number was drawn twice across the two workstations:
    // 40 assessments and 80 requests.
    EXPECT_EQ(assessments.size(), 2 * Saves);
    EXPECT_EQ(requests.size(), 2 * Saves * 2);
    EXPECT_EQ(data.count(QStringLiteral("tbNucCashAssessment")), 2 * Saves * 2);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(DISTINCT AssessmentNum) FROM tbNucCashAssessment")),
              Value(qint64(2 * Saves)));
    // The counters end at 1234+40 = 1274 and 77+80 = 157.
    EXPECT_EQ(counters(), QStringLiteral("%1/%2").arg(1234 + 2 * Saves).arg(77 + 2 * Saves * 2));
}

} // namespace
