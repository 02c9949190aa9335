// The program's own cost per call on a generated hospital ($BENCH_PATIENTS patients, 50,000 by default;
// run it at 50k, 200k and 500k to see growth), each operation beside a bare SQLite anchor doing the same
// work, and the ratio of each pair printed at the end:
// - short look-ups (hospital number, receipt inquiry, a ward item entry, the cancellation search by
//   hospital number) through the program's services, beside the same statements kept prepared (as the
//   program keeps its own) and, for reference, prepared on every call;
// - the main window's polls, read up to their first row on both sides;
// - the housekeeping call at the main window's load with nothing to delete, with its disk syncs per call;
// - look-up rows: the TOP 100 name search, the last-name prefix search and the assessment status list
//   (its 500-line list too); the page faults per call beside the rows;
// - the ten-line in-patient request save (wall and CPU);
// - the month's transaction report from Enter in the date dialog to page 1 painted in the viewer, through
//   the program's menu item, beside the month's data query run bare.
//
// The folder is $VINTREL_BENCH_DATA (generated there once when it is missing), otherwise a temporary
// folder generated once per run; a bench clerk is added to it when missing. Every save adds its rows.
#include "administration/CancelRequestSearch.h"
#include "administration/CashAssessmentStatus.h"
#include "administration/ReceiptInquiry.h"
#include "app/AlertPolls.h"
#include "app/Housekeeping.h"
#include "app/ReportsMenu.h"
#include "bench/support/BareProcedure.h"
#include "bench/support/BareSave.h"
#include "bench/support/BenchData.h"
#include "bench/support/BenchMain.h"
#include "bench/support/MonthQuery.h"
#include "bench/support/PageFaults.h"
#include "bench/support/ScriptedSignIn.h"
#include "bench/support/SyncCount.h"
#include "bench/support/TenLineRequest.h"
#include "core/Globals.h"
#include "core/ReportRoutines.h"
#include "core/StockCardPosting.h"
#include "core/frmReportDate.h"
#include "core/frmReportViewer.h"
#include "hospitaldb/SqliteSession.h"
#include "hospitaldb/SqliteStatement.h"
#include "hospitaldb/demo/SqliteFolder.h"
#include "platform/db/CallLog.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/DatasetReader.h"
#include "platform/report/PageArea.h"
#include "platform/report/PrintMemory.h"
#include "platform/report/ReportTemplate.h"
#include "platform/suite/clsMedItem.h"
#include "platform/suite/clsOperator.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

const QString Employee = QStringLiteral("9902");
const QString Password = QStringLiteral("bench clerk 9902");
const QDate Until = bench::MonthQuery::historyEnd();
const QDate MonthStart = bench::MonthQuery::monthStart();
const QDate MonthEnd = bench::MonthQuery::monthEnd();

QString dataFolder()
{
    return bench::MonthQuery::hospitalFolder();
}

QStringList sample(const QString &select)
{
    const QStringList values = bench::sample(dataFolder(), select);
    if (values.isEmpty()) {
        throw std::runtime_error("the folder holds nothing to look up");
    }
    return values;
}

const QStringList &hospitalNumbers()
{
    static const QStringList numbers
        = sample(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbMaster ORDER BY HospNum"));
    return numbers;
}
const QStringList &receipts()
{
    static const QStringList numbers
        = sample(QStringLiteral("SELECT ORNumber FROM BILLING.tbCashReceipt ORDER BY ORNumber"));
    return numbers;
}
const QStringList &admissions()
{
    static const QStringList numbers
        = sample(QStringLiteral("SELECT IdNum FROM PATIENT_DATA.tbPatient ORDER BY IdNum"));
    return numbers;
}
const QStringList &medicines()
{
    static const QStringList codes
        = sample(QStringLiteral("SELECT ItemID FROM INVENTORY.tbInvMaster WHERE ItemType = 'PH' ORDER BY ItemID"));
    return codes;
}
const QStringList &assessedPatients()
{
    static const QStringList numbers
        = sample(QStringLiteral("SELECT DISTINCT HospNum FROM tbNucCashAssessment ORDER BY HospNum"));
    return numbers;
}

// What a clerk types: common and rare last names, a blank, an apostrophe, "LAST, FIRST", one letter.
const QStringList namePrefixes {"SANTOS", "DEL", "REY", "O'C", "GARCIA, MA", "ZAB", "M", "DAVID, JOSE"};

db::Connection &connection()
{
    static db::Connection opened(dataFolder());
    return opened;
}

using Preparing = bench::BareProcedure::Preparing;

// Runs `call` with the next of `texts` each iteration; counts the rows and the page faults per call.
template<class Call> void eachText(benchmark::State &state, const QStringList &texts, Call call)
{
    qsizetype next = 0;
    qint64 rows = 0;
    const bench::PageFaults faults;
    for (auto _ : state) {
        rows += call(texts[next++ % texts.size()]);
    }
    faults.perCall(state);
    state.counters["rows"] = double(rows) / double(std::max<qint64>(state.iterations(), 1));
    db::CallLog::instance().clear();
}

// ---- short look-ups ------------------------------------------------------------------------------------

// The regular patient search's first query: the text tried as a hospital number.
QList<Value> byNumber(const QString &number)
{
    return {QString(), QStringLiteral("1"), number};
}

void BM_HospitalNumber_Program(benchmark::State &state)
{
    eachText(state, hospitalNumbers(), [](const QString &number) {
        return bench::readAll(connection().call(QStringLiteral("spGlobal_RegularPatients"), byNumber(number)));
    });
}
void hospitalNumberBare(benchmark::State &state, Preparing preparing)
{
    bench::BareProcedure bare(dataFolder(), QStringLiteral("spGlobal_RegularPatients"), preparing);
    eachText(state, hospitalNumbers(), [&](const QString &number) { return bare.run(byNumber(number)); });
}
void BM_HospitalNumber_Bare(benchmark::State &state)
{
    hospitalNumberBare(state, Preparing::Once);
}
void BM_HospitalNumber_BarePreparedEachCall(benchmark::State &state)
{
    hospitalNumberBare(state, Preparing::EveryCall);
}

void BM_ReceiptInquiry_Program(benchmark::State &state)
{
    ReceiptInquiry inquiry(connection());
    eachText(state, receipts(), [&](const QString &number) {
        return bench::readAll(inquiry.find(ReceiptInquiry::Kind::Receipt, number));
    });
}
void receiptInquiryBare(benchmark::State &state, Preparing preparing)
{
    bench::BareProcedure bare(dataFolder(), QStringLiteral("Nuclear..spCash_InquiryList"), preparing);
    eachText(state, receipts(), [&](const QString &number) { return bare.run({number}); });
}
void BM_ReceiptInquiry_Bare(benchmark::State &state)
{
    receiptInquiryBare(state, Preparing::Once);
}
void BM_ReceiptInquiry_BarePreparedEachCall(benchmark::State &state)
{
    receiptInquiryBare(state, Preparing::EveryCall);
}

// Enter on a ward request's Code cell: the item, then the two checks for an earlier request.
const QString Pharmacy = QStringLiteral("PH");
void BM_WardItemEntry_Program(benchmark::State &state)
{
    auto shared = std::make_shared<db::Connection>(connection());
    Corvane_MedItem::clsMedItem medItem;
    medItem.InitConnect(shared);
    qsizetype next = 0;
    for (auto _ : state) {
        const QString &idNum = admissions()[next % admissions().size()];
        const QString &code = medicines()[next++ % medicines().size()];
        benchmark::DoNotOptimize(medItem.Drug().SearchDrug(code, Corvane_MedItem::clsDrug::ItemList::Medicines));
        benchmark::DoNotOptimize(
            connection().call(QStringLiteral("STATION..Nurse_CheckExamStatus"), {idNum, code, Pharmacy}).Eof());
        benchmark::DoNotOptimize(
            connection().call(QStringLiteral("STATION..Nurse_CheckExam_Posted"), {idNum, code, Pharmacy}).Eof());
    }
    db::CallLog::instance().clear();
}
void wardItemEntryBare(benchmark::State &state, Preparing preparing)
{
    bench::BareProcedure item(dataFolder(), QStringLiteral("INVENTORY..spMedItem_SearchDrug"), preparing);
    bench::BareProcedure waiting(dataFolder(), QStringLiteral("STATION..Nurse_CheckExamStatus"), preparing);
    bench::BareProcedure processed(dataFolder(), QStringLiteral("STATION..Nurse_CheckExam_Posted"), preparing);
    qsizetype next = 0;
    for (auto _ : state) {
        const QString &idNum = admissions()[next % admissions().size()];
        const QString &code = medicines()[next++ % medicines().size()];
        benchmark::DoNotOptimize(item.run({code, QString(), Pharmacy}));
        benchmark::DoNotOptimize(waiting.run({idNum, code, Pharmacy}));
        benchmark::DoNotOptimize(processed.run({idNum, code, Pharmacy}));
    }
}
void BM_WardItemEntry_Bare(benchmark::State &state)
{
    wardItemEntryBare(state, Preparing::Once);
}
void BM_WardItemEntry_BarePreparedEachCall(benchmark::State &state)
{
    wardItemEntryBare(state, Preparing::EveryCall);
}

// The cancellation list's search by hospital number (its second kind).
void BM_CancellationByNumber_Program(benchmark::State &state)
{
    CancelRequestSearch search(connection());
    eachText(state, hospitalNumbers(), [&](const QString &number) { return bench::readAll(search.find(1, number)); });
}
void cancellationByNumberBare(benchmark::State &state, Preparing preparing)
{
    bench::BareProcedure bare(dataFolder(), QStringLiteral("sp_Nuclear_GetCancelRequest_new"), preparing);
    eachText(state, hospitalNumbers(), [&](const QString &number) {
        return bare.run({number, Value(qint64(CancelRequestSearch::modeOf(1)))});
    });
}
void BM_CancellationByNumber_Bare(benchmark::State &state)
{
    cancellationByNumberBare(state, Preparing::Once);
}
void BM_CancellationByNumber_BarePreparedEachCall(benchmark::State &state)
{
    cancellationByNumberBare(state, Preparing::EveryCall);
}

// ---- polls ---------------------------------------------------------------------------------------------

template<class Poll> void poll(benchmark::State &state, Poll run)
{
    qint64 found = 0;
    for (auto _ : state) {
        found = run(connection());
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
    db::CallLog::instance().clear();
}
// What the program reads of a poll: up to the first row.
void firstRowBare(benchmark::State &state, const QString &procedure, const QList<Value> &arguments = {})
{
    bench::runFirstRow(state, dataFolder(), procedure, arguments);
}

void BM_PendingWardRequests_Program(benchmark::State &state)
{
    poll(state, [](db::Connection &c) { return AlertPolls::pendingWardRequests(c); });
}
void BM_PendingWardRequests_Bare(benchmark::State &state)
{
    firstRowBare(state, QStringLiteral("sp_Nuclear_NurseCommunication"));
}
void BM_DischargeNotices_Program(benchmark::State &state)
{
    poll(state, [](db::Connection &c) { return AlertPolls::dischargeNoticesWaiting(c); });
}
// The count is one row, read whole.
void BM_DischargeNotices_Bare(benchmark::State &state)
{
    bench::BareProcedure bare(dataFolder(), QStringLiteral("Nuclear..spNuclear_LoadDischargeNoticeCount"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(bare.run());
    }
}
void BM_PrepaidRequests_Program(benchmark::State &state)
{
    poll(state, [](db::Connection &c) { return AlertPolls::prepaidRequests(c, QStringLiteral("NU")); });
}
void BM_PrepaidRequests_Bare(benchmark::State &state)
{
    firstRowBare(state, QStringLiteral("NUCLEAR..sp_Nuclear_PrepaidCheckRequest"), {QStringLiteral("NU")});
}
void BM_PatientDeposits_Program(benchmark::State &state)
{
    poll(state, [](db::Connection &c) { return AlertPolls::patientDeposits(c); });
}
void BM_PatientDeposits_Bare(benchmark::State &state)
{
    firstRowBare(state, QStringLiteral("spNuclear_GetPatientDeposit"));
}

// ---- housekeeping --------------------------------------------------------------------------------------

// The main window's housekeeping at load; after the first call there is nothing left to delete, which
// is what every later opening of the window meets. The first call runs before the timing.
template<class Call> void housekeeping(benchmark::State &state, Call call)
{
    call();
    const qint64 syncsBefore = bench::syncCount();
    for (auto _ : state) {
        call();
    }
    state.counters["syncs_per_call"]
        = double(bench::syncCount() - syncsBefore) / double(std::max<qint64>(state.iterations(), 1));
    db::CallLog::instance().clear();
}
void BM_HousekeepingNothingToDelete_Program(benchmark::State &state)
{
    housekeeping(state, [] { Housekeeping::deleteRevokedData(connection()); });
}
void BM_HousekeepingNothingToDelete_Bare(benchmark::State &state)
{
    bench::BareProcedure bare(dataFolder(), QStringLiteral("sp_Nuclear_DeleteRevokedData"));
    housekeeping(state, [&] { bare.run(); });
}

// ---- look-up rows --------------------------------------------------------------------------------------

// The TOP 100 name search as the program writes it (T-SQL, one bound value) and as SQLite runs it.
const QStringList topPrefixes {"SANTOS%", "DELA C%", "REY%", "O'C%", "TOLENTINO%", "ZAB%", "GARCIA%", "MA%"};
void BM_Top100Names_Program(benchmark::State &state)
{
    const QString sql = QStringLiteral(
        "SELECT TOP 100 HospNum, LastName, FirstName, MiddleName, Sex, BirthDate FROM PATIENT_DATA..tbMaster "
        "WHERE LastName LIKE ? ORDER BY LastName, FirstName, MiddleName");
    eachText(state, topPrefixes,
             [&](const QString &pattern) { return bench::readAll(connection().execute(sql, {Value(pattern)})); });
}
void BM_Top100Names_Bare(benchmark::State &state)
{
    hospitaldb::SqliteSession session(dataFolder());
    hospitaldb::SqliteStatement statement(
        session.handle(),
        "SELECT HospNum, LastName, FirstName, MiddleName, Sex, BirthDate FROM PATIENT_DATA.tbMaster "
        "WHERE LastName LIKE ? ORDER BY LastName, FirstName, MiddleName LIMIT 100");
    eachText(state, topPrefixes, [&](const QString &pattern) {
        statement.bind(1, pattern);
        const qint64 rows = bench::readAll(statement);
        statement.reset();
        return rows;
    });
}

// The regular picker's query by last name over all patients.
QList<Value> byName(const QString &prefix)
{
    return {QStringLiteral("0"), QStringLiteral("0"), prefix};
}
void BM_NamePrefix_Program(benchmark::State &state)
{
    eachText(state, namePrefixes, [](const QString &prefix) {
        return bench::readAll(connection().call(QStringLiteral("spGlobal_RegularPatients"), byName(prefix)));
    });
}
void BM_NamePrefix_Bare(benchmark::State &state)
{
    bench::BareProcedure bare(dataFolder(), QStringLiteral("spGlobal_RegularPatients"));
    eachText(state, namePrefixes, [&](const QString &prefix) { return bare.run(byName(prefix)); });
}

// The assessment status list by name and by hospital number, read into its lines.
const QStringList &assessmentTexts()
{
    static const QStringList texts = QStringList {"SANTOS", "REY", "GARCIA, MA", "M"} + assessedPatients();
    return texts;
}
// The list is kept from search to search, as the window keeps it.
void assessmentList(benchmark::State &state, const QStringList &texts)
{
    CashAssessmentStatus status(connection());
    QList<AssessmentLine> lines;
    eachText(state, texts, [&](const QString &text) {
        status.find(text, lines);
        return qint64(lines.size());
    });
}
void BM_AssessmentStatus_Program(benchmark::State &state)
{
    assessmentList(state, assessmentTexts());
}
void BM_AssessmentStatus_Bare(benchmark::State &state)
{
    bench::BareProcedure bare(dataFolder(), QStringLiteral("sp_Nuclear_AssessmentStatus"));
    eachText(state, assessmentTexts(), [&](const QString &text) { return bare.run({text}); });
}
// The longest list the window shows: one letter of a name finds its 500 lines.
const QStringList fullAssessmentList {QStringLiteral("M")};
void BM_AssessmentList500_Program(benchmark::State &state)
{
    assessmentList(state, fullAssessmentList);
}
void BM_AssessmentList500_Bare(benchmark::State &state)
{
    bench::BareProcedure bare(dataFolder(), QStringLiteral("sp_Nuclear_AssessmentStatus"));
    eachText(state, fullAssessmentList, [&](const QString &text) { return bare.run({text}); });
}

// ---- the ten-line save ---------------------------------------------------------------------------------

// The clerk signed in, with the program's connection and the medicine item component on it.
void signIn()
{
    {
        hospitaldb::SqliteFolder data(dataFolder());
        bench::addClerk(data, Employee, Password);
    }
    gSession = bench::signIn(dataFolder(), Employee, Password);
    gConnection = gSession->sqlconnection();
    gMedItem = std::make_shared<Corvane_MedItem::clsMedItem>();
    gMedItem->InitConnect(gConnection);
}

RequestSave::Request nextRequest()
{
    static const QList<std::pair<QString, QString>> open = [] {
        QList<std::pair<QString, QString>> found;
        db::Recordset rows = connection().execute(
            QStringLiteral("SELECT TOP 2000 HospNum, IdNum FROM PATIENT_DATA..tbPatient ORDER BY IdNum DESC"));
        for (; !rows.Eof(); rows.MoveNext()) {
            found.append({rows.field(0).toString(), rows.field(1).toString()});
        }
        return found;
    }();
    static qsizetype next = 0;
    const auto &[hospNum, idNum] = open[next++ % open.size()];
    return bench::tenLineRequest(hospNum, idNum, Employee);
}

void BM_SaveTenLineRequest_Program(benchmark::State &state)
{
    const StockCardPosting stockCard(*gMedItem, Employee);
    RequestSave save(*gConnection, stockCard);
    for (auto _ : state) {
        benchmark::DoNotOptimize(save.save(nextRequest()).chargeSlipNumber);
    }
    db::CallLog::instance().clear();
}
void BM_SaveTenLineRequest_Bare(benchmark::State &state)
{
    const StockCardPosting stockCard(*gMedItem, Employee);
    bench::BareSave bare(dataFolder(), *gConnection, stockCard, nextRequest);
    for (auto _ : state) {
        bare.run();
    }
}

// ---- the month's report --------------------------------------------------------------------------------

const QString TemplatePath = QStringLiteral(VINTREL_REPORTS_DIR "/NuclearTrans.RPT");

// The month's data query bare: its statement prepared once, bound and every row read.
void BM_MonthReport_Bare(benchmark::State &state)
{
    bench::MonthQuery query(dataFolder(), TemplatePath, MonthStart, MonthEnd);
    qint64 rows = 0;
    for (auto _ : state) {
        rows = query.run();
    }
    state.counters["rows"] = double(rows);
}

// Answers the date dialog with the month and presses Enter (the clock starts there), then shows the
// viewer as the program does and stops the clock once its page 1 has been painted.
class MonthReportRunner : public ui::ModalRunner
{
public:
    void run(ui::Form &form) override
    {
        if (auto *dialog = dynamic_cast<frmReportDate *>(&form)) {
            form.beginModalSession();
            dialog->dtStart->setValue(MonthStart);
            dialog->dtEnd->setValue(MonthEnd);
            clock.start();
            dialog->cmdEnter->click();
            return;
        }
        auto *viewer = dynamic_cast<frmReportViewer *>(&form);
        if (!viewer) {
            throw std::logic_error("an unexpected modal window while showing the report");
        }
        readMs = double(clock.nsecsElapsed()) / 1e6;
        form.beginModalSession();
        loadedMs = double(clock.nsecsElapsed()) / 1e6;
        form.show();
        report::PageArea &pages = *viewer->CRViewer1->pageArea();
        while (pages.paintedPages().empty() || pages.paintedPages().front() != 0) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        paintedMs = double(clock.nsecsElapsed()) / 1e6;
        form.unload();
    }

    QElapsedTimer clock;
    double readMs = 0;
    double loadedMs = 0;
    double paintedMs = 0;
};

void BM_MonthReport_Program(benchmark::State &state)
{
    SetReportsFolder(QStringLiteral(VINTREL_REPORTS_DIR));
    gCompany = QStringLiteral("MERCY GENERAL HOSPITAL");
    gAddress1 = QStringLiteral("123 Rizal Avenue, San Fernando, Pampanga");
    ReportsMenu menu;
    MonthReportRunner runner;
    ui::ModalRunner *previous = ui::ModalRunner::install(&runner);
    double read = 0;
    double loaded = 0;
    double painted = 0;
    for (auto _ : state) {
        menu.transactionReport();
        read += runner.readMs;
        loaded += runner.loadedMs;
        painted += runner.paintedMs;
        state.SetIterationTime(runner.paintedMs / 1e3);
    }
    ui::ModalRunner::install(previous);
    const double runs = double(std::max<qint64>(state.iterations(), 1));
    // From Enter: the rows read and paged (the viewer made), its window loaded, page 1 painted.
    state.counters["read_ms"] = read / runs;
    state.counters["loaded_ms"] = loaded / runs;
    state.counters["painted_ms"] = painted / runs;
    db::CallLog::instance().clear();
}

BENCHMARK(BM_HospitalNumber_Program)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HospitalNumber_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HospitalNumber_BarePreparedEachCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReceiptInquiry_Program)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReceiptInquiry_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReceiptInquiry_BarePreparedEachCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WardItemEntry_Program)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WardItemEntry_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WardItemEntry_BarePreparedEachCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CancellationByNumber_Program)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CancellationByNumber_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CancellationByNumber_BarePreparedEachCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PendingWardRequests_Program)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PendingWardRequests_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DischargeNotices_Program)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DischargeNotices_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrepaidRequests_Program)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrepaidRequests_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PatientDeposits_Program)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PatientDeposits_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HousekeepingNothingToDelete_Program)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HousekeepingNothingToDelete_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Top100Names_Program)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Top100Names_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NamePrefix_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NamePrefix_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssessmentStatus_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssessmentStatus_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssessmentList500_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssessmentList500_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTenLineRequest_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTenLineRequest_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthReport_Bare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MonthReport_Program)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Before any database is opened.
    bench::countSyncs();
    // As the program does.
    report::keepPageBuffersInHeap();
    QApplication app(argc, argv);
    std::vector<bench::Pair> pairs;
    for (const char *name :
         {"HospitalNumber", "ReceiptInquiry", "WardItemEntry", "CancellationByNumber", "PendingWardRequests",
          "DischargeNotices", "PrepaidRequests", "PatientDeposits", "HousekeepingNothingToDelete", "Top100Names",
          "NamePrefix", "AssessmentStatus", "AssessmentList500", "SaveTenLineRequest"}) {
        const std::string operation = std::string("BM_") + name;
        pairs.push_back({operation + "_Program", operation + "_Bare"});
    }
    for (const char *name : {"HospitalNumber", "ReceiptInquiry", "WardItemEntry", "CancellationByNumber"}) {
        const std::string operation = std::string("BM_") + name;
        pairs.push_back({operation + "_Program", operation + "_BarePreparedEachCall"});
    }
    pairs.push_back({"BM_MonthReport_Program/iterations:3/manual_time", "BM_MonthReport_Bare/iterations:3"});
    const int result = bench::runBenchmarks(
        argc, argv,
        [] {
            dataFolder();
            connection();
            signIn();
        },
        pairs);
    gMedItem.reset();
    gConnection.reset();
    gSession.reset();
    return result;
}
