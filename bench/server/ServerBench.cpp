// The program's main operations on a PostgreSQL server holding a generated hospital ($BENCH_PATIENTS
// patients, 200,000 by default, with three years of admissions, visits, requests, bills, results and
// ward requests): the ten-line in-patient save, the patient look-ups, the assessment status list (its
// 500-line list too) and the main window's three polls, each with its page faults per call.
// Each runs through the program's connection (engine interface, dialect, call log, savepoints, values)
// and as the bare libpq cost of the same statements on a connection of its own, every one kept prepared
// as the program's session keeps them, and read as far as the program reads them (the look-ups every
// row, the ward-request and prepaid polls their first row; the save in libpq's pipeline mode, as the
// program's session sends it); the ratios of each pair are printed at the end.
//
// The server is $VINTREL_BENCH_SERVER (a libpq connection string; the database is made and filled
// there once), otherwise a throwaway cluster started for the run. Every save adds its rows.
#include "administration/CashAssessmentStatus.h"
#include "app/AlertPolls.h"
#include "bench/support/BareLibpq.h"
#include "bench/support/BenchData.h"
#include "bench/support/BenchMain.h"
#include "bench/support/BenchServer.h"
#include "bench/support/PageFaults.h"
#include "bench/support/ScriptedSignIn.h"
#include "bench/support/TenLineRequest.h"
#include "core/StockCardPosting.h"
#include "hospitaldb/PostgresSession.h"
#include "hospitaldb/ProcedureCatalogue.h"
#include "hospitaldb/SqlText.h"
#include "hospitaldb/StorageForm.h"
#include "hospitaldb/demo/SqliteFolder.h"
#include "platform/db/CallLog.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/suite/clsMedItem.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <limits>
#include <memory>

namespace {

const QString Employee = QStringLiteral("9901");
const QString Password = QStringLiteral("bench clerk 9901");

struct Admission
{
    QString hospNum;
    QString idNum;
};

// The server and its filled database, made once per run.
struct Hospital
{
    std::unique_ptr<bench::BenchServer> server;
    QString location;
    QList<Admission> admissions;
};

Hospital &hospital()
{
    static Hospital made = [] {
        Hospital h;
        h.server = std::make_unique<bench::BenchServer>();
        const qint64 patients = bench::patientCount(200000);
        h.location = h.server->database(QStringLiteral("vintrel_bench_%1").arg(patients),
                                        [patients](hospitaldb::SqliteFolder &data) {
                                            QElapsedTimer timer;
                                            timer.start();
                                            bench::generatedHospital(patients, QDate(2026, 12, 5))(data);
                                            std::fprintf(stderr, "generated %lld patients on the server in %.1f s\n",
                                                         patients, timer.elapsed() / 1000.0);
                                            bench::addClerk(data, Employee, Password);
                                        });
        db::Connection reader(h.location);
        db::Recordset rows = reader.execute(
            QStringLiteral("SELECT TOP 2000 HospNum, IdNum FROM PATIENT_DATA..tbPatient ORDER BY IdNum DESC"));
        for (; !rows.Eof(); rows.MoveNext()) {
            h.admissions << Admission {rows.field(0).toString(), rows.field(1).toString()};
        }
        return h;
    }();
    return made;
}

RequestSave::Request nextRequest()
{
    static qsizetype next = 0;
    const Admission &a = hospital().admissions[next++ % hospital().admissions.size()];
    return bench::tenLineRequest(a.hospNum, a.idNum, Employee);
}

// ---- the save ------------------------------------------------------------------------------------------

// The calls measured so far (saves, look-ups, polls), printed at the end of a run under valgrind.
qint64 measuredCalls = 0;

// One measured call, kept out of line so that callgrind can count the calls alone.
template<class Call> [[gnu::noinline]] qint64 measuredCall(Call &call)
{
    ++measuredCalls;
    return qint64(call());
}

void BM_SaveTenLineRequest_Program(benchmark::State &state)
{
    auto connection = std::make_shared<db::Connection>(hospital().location);
    Corvane_MedItem::clsMedItem medItem;
    medItem.InitConnect(connection);
    const StockCardPosting stockCard(medItem, Employee);
    RequestSave save(*connection, stockCard);
    // The first save prepares the session's statements, as the bare side's are prepared before its runs.
    save.save(nextRequest());
    // The requests are made before the timing: the bare side has none to make.
    QList<RequestSave::Request> requests;
    for (qsizetype i = 0; i < hospital().admissions.size(); ++i) {
        requests << nextRequest();
    }
    qsizetype next = 0;
    const auto saveOne = [&] {
        return save.save(requests[next++ % requests.size()]).saved;
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(measuredCall(saveOne));
    }
    db::CallLog::instance().clear();
}

// The statements of one recorded save replayed on a bare connection inside BEGIN … COMMIT, the slip and
// request numbers swapped for the ones each run draws, in libpq's pipeline mode as the program's session
// sends a save: the writes go without waiting and are read with the next read (a counter, the rows a
// procedure answers) or the commit, each counter's table locked before its read as the session does.
// Every statement's server text and prepared name are made once, as a program written for the server
// alone would have them; a run binds its values (the drawn numbers swapped in) as such a program would.
class BareServerSave
{
public:
    BareServerSave()
        : m_bare(hospital().location)
    {
        auto connection = std::make_shared<db::Connection>(hospital().location);
        Corvane_MedItem::clsMedItem medItem;
        medItem.InitConnect(connection);
        m_templateSlip = m_bare.scalar("SELECT ChargeSlip FROM tbNucSlip").toLongLong();
        m_templateRequest = m_bare.scalar("SELECT RequestNum FROM tbNucSlip").toLongLong();
        db::CallLog::instance().clear();
        RequestSave(*connection, StockCardPosting(medItem, Employee)).save(nextRequest());
        const QList<db::CallLogEntry> entries = db::CallLog::instance().entries();
        db::CallLog::instance().clear();
        QSet<QString> locked;
        for (const db::CallLogEntry &entry : entries) {
            Step step;
            if (entry.kind == db::CallLogEntry::Kind::Call) {
                step.kind = Step::Kind::Call;
                step.procedure = &hospitaldb::ProcedureCatalogue::instance().resolve(entry.name);
                step.arguments = entry.values;
                m_steps << step;
                continue;
            }
            // The counter reads lock their row, as the program's do.
            const QString text = db::Dialect::lockedForUpdate(db::Dialect::toPostgres(entry.name));
            if (const QString table = counterTable(text); !table.isEmpty() && !locked.contains(table)) {
                Step lock;
                lock.kind = Step::Kind::Statement;
                lock.statement = m_bare.prepare(
                    QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table).toUtf8(), 0);
                m_steps << lock;
                locked.insert(table);
            }
            QStringList names;
            step.statement = m_bare.prepare(hospitaldb::numberedParameters(text, names), int(entry.values.size()));
            step.arguments = entry.values;
            step.kind = entry.name.contains(QLatin1String("chargeslip")) ? Step::Kind::SlipCounter
                : entry.name.contains(QLatin1String("requestnum"))       ? Step::Kind::RequestCounter
                                                                         : Step::Kind::Statement;
            m_steps << step;
        }
        // Once outside the pipeline.
        run(false);
    }

    void run(bool pipelined = true)
    {
        m_bare.setPipelined(pipelined);
        m_bare.run("BEGIN");
        QHash<QString, QString> drawn;
        qint64 requestIndex = 0;
        for (const Step &step : std::as_const(m_steps)) {
            QList<Value> values = step.arguments;
            for (Value &value : values) {
                if (value.type() == Value::Type::Text && drawn.contains(value.toString())) {
                    value = Value(drawn.value(value.toString()));
                }
            }
            switch (step.kind) {
            case Step::Kind::Call:
                m_bare.call(*step.procedure, values);
                break;
            case Step::Kind::SlipCounter:
                drawn.insert(QStringLiteral("C%1J").arg(m_templateSlip),
                             QStringLiteral("C%1J").arg(m_bare.scalar(step.statement).toLongLong()));
                break;
            case Step::Kind::RequestCounter:
                drawn.insert(QString::number(m_templateRequest + requestIndex++),
                             QString::number(m_bare.scalar(step.statement).toLongLong()));
                break;
            case Step::Kind::Statement: {
                QList<std::optional<QByteArray>> bound;
                for (const Value &value : std::as_const(values)) {
                    const QVariant stored = hospitaldb::toStored(value, hospitaldb::ColumnType::Unknown);
                    bound << (stored.isNull() ? std::optional<QByteArray>() : stored.toString().toUtf8());
                }
                m_bare.run(step.statement, bound);
                break;
            }
            }
        }
        m_bare.run("COMMIT");
        m_bare.setPipelined(false);
    }

private:
    // The table a read for update of a whole table names ("SELECT … FROM tbNucSlip FOR UPDATE"), else empty.
    static QString counterTable(const QString &sql)
    {
        static const QRegularExpression whole(QStringLiteral("\\bFROM\\s+(\\S+)\\s+FOR\\s+UPDATE\\s*$"),
                                              QRegularExpression::CaseInsensitiveOption);
        return whole.match(sql).captured(1);
    }

    struct Step
    {
        enum class Kind { Call, SlipCounter, RequestCounter, Statement };
        Kind kind = Kind::Statement;
        const hospitaldb::Procedure *procedure = nullptr;
        QList<Value> arguments; // of the call or the statement
        bench::BareLibpq::Prepared statement;
    };

    bench::BareLibpq m_bare;
    QList<Step> m_steps;
    qint64 m_templateSlip = 0;
    qint64 m_templateRequest = 0;
};

void BM_SaveTenLineRequest_BareLibpq(benchmark::State &state)
{
    BareServerSave bare;
    const auto saveOne = [&] {
        bare.run();
        return true;
    };
    for (auto _ : state) {
        measuredCall(saveOne);
    }
}

// ---- look-ups and polls --------------------------------------------------------------------------------

// Calls `call` once unmeasured (the first call on a connection prepares its statements, and the first of
// a run reads the procedures), then once per iteration: valgrind --tool=callgrind
// --toggle-collect='*measuredCall*' counts the instructions of these calls alone, and the run prints how
// many there were. $BENCH_MEASURED_CALLS, where set, caps how many are counted, so that
// both sides of a pair are counted over the same calls (the calls cycle through the same arguments).
// The counter `name` is the mean of what the calls answer (rows found).
template<class Call> void eachCall(benchmark::State &state, const char *name, Call call)
{
    static const qint64 cap = qEnvironmentVariableIsSet("BENCH_MEASURED_CALLS")
        ? qEnvironmentVariableIntValue("BENCH_MEASURED_CALLS")
        : std::numeric_limits<qint64>::max();
    call();
    qint64 total = 0;
    const bench::PageFaults faults;
    for (auto _ : state) {
        total += measuredCalls < cap ? measuredCall(call) : qint64(call());
    }
    faults.perCall(state);
    state.counters[name] = double(total) / double(state.iterations());
}

using Arguments = std::function<QList<Value>(qsizetype)>;

const QStringList namePrefixes {QStringLiteral("SANTOS"),    QStringLiteral("DIZON"), QStringLiteral("DELA CRUZ"),
                                QStringLiteral("REYES, MA"), QStringLiteral("GARC"),  QStringLiteral("TAN")};

// Every field of every row of the recordset `run` answers on the program's connection, for each call.
template<class Run> void everyField(benchmark::State &state, Run run)
{
    db::Connection connection(hospital().location);
    qsizetype next = 0;
    eachCall(state, "rows", [&] {
        qint64 rows = 0;
        db::Recordset found = run(connection, next++);
        for (; !found.Eof(); found.MoveNext()) {
            for (int c = 0; c < found.fieldCount(); ++c) {
                benchmark::DoNotOptimize(found.field(c));
            }
            ++rows;
        }
        return rows;
    });
    db::CallLog::instance().clear();
}

void throughConnection(benchmark::State &state, const QString &procedure, const Arguments &arguments)
{
    everyField(state,
               [&](db::Connection &connection, qsizetype i) { return connection.call(procedure, arguments(i)); });
}

// The procedure's statements on a bare connection, its answer read as far as the program reads it.
void bare(benchmark::State &state, const QString &procedure, const Arguments &arguments,
          bench::BareLibpq::Read read = bench::BareLibpq::Read::EveryRow)
{
    bench::BareLibpq connection(hospital().location);
    const hospitaldb::Procedure &found = hospitaldb::ProcedureCatalogue::instance().resolve(procedure);
    qsizetype next = 0;
    eachCall(state, "rows", [&] { return connection.call(found, arguments(next++), read); });
}

const QString RegularPatients = QStringLiteral("spGlobal_RegularPatients");
const QString InPatientsByName = QStringLiteral("sp_Nuclear_getpatientbylastname");

QList<Value> regularByName(qsizetype i)
{
    return {QStringLiteral("0"), QStringLiteral("0"), namePrefixes[i % namePrefixes.size()]};
}
QList<Value> regularByNumber(qsizetype i)
{
    return {QString(), QStringLiteral("1"), hospital().admissions[(i * 37) % hospital().admissions.size()].hospNum};
}
QList<Value> inPatientsByName(qsizetype i)
{
    return {QStringLiteral("I"), namePrefixes[i % 3]};
}
QList<Value> none(qsizetype)
{
    return {};
}
QList<Value> department(qsizetype)
{
    return {QStringLiteral("NU")};
}

void BM_RegularNamePrefix_Program(benchmark::State &state)
{
    throughConnection(state, RegularPatients, regularByName);
}
void BM_RegularNamePrefix_BareLibpq(benchmark::State &state)
{
    bare(state, RegularPatients, regularByName);
}
void BM_RegularNumber_Program(benchmark::State &state)
{
    throughConnection(state, RegularPatients, regularByNumber);
}
void BM_RegularNumber_BareLibpq(benchmark::State &state)
{
    bare(state, RegularPatients, regularByNumber);
}
void BM_InPatientsByLastName_Program(benchmark::State &state)
{
    throughConnection(state, InPatientsByName, inPatientsByName);
}
void BM_InPatientsByLastName_BareLibpq(benchmark::State &state)
{
    bare(state, InPatientsByName, inPatientsByName);
}

// The TOP 100 name search as the program writes it (T-SQL, one bound value), and its server text
// prepared once on a bare connection, as a program written for the server alone would send it.
const QStringList topPrefixes {QStringLiteral("SANTOS%"), QStringLiteral("DELA C%"),    QStringLiteral("REY%"),
                               QStringLiteral("O'C%"),    QStringLiteral("TOLENTINO%"), QStringLiteral("ZAB%"),
                               QStringLiteral("GARCIA%"), QStringLiteral("MA%")};
const QString Top100Names = QStringLiteral(
    "SELECT TOP 100 HospNum, LastName, FirstName, MiddleName, Sex, BirthDate FROM PATIENT_DATA..tbMaster "
    "WHERE LastName LIKE ? ORDER BY LastName, FirstName, MiddleName");

void BM_Top100Names_Program(benchmark::State &state)
{
    everyField(state, [](db::Connection &connection, qsizetype i) {
        return connection.execute(Top100Names, {topPrefixes[i % topPrefixes.size()]});
    });
}
void BM_Top100Names_BareLibpq(benchmark::State &state)
{
    bench::BareLibpq connection(hospital().location);
    QStringList names;
    const bench::BareLibpq::Prepared statement
        = connection.prepare(hospitaldb::numberedParameters(db::Dialect::toPostgres(Top100Names), names), 1);
    qsizetype next = 0;
    eachCall(state, "rows",
             [&] { return connection.run(statement, {topPrefixes[next++ % topPrefixes.size()].toUtf8()}); });
}

// The assessment status list by name and by hospital number, read into its lines.
const QStringList &assessmentTexts()
{
    static const QStringList texts = [] {
        QStringList made {QStringLiteral("SANTOS"), QStringLiteral("REY"), QStringLiteral("GARCIA, MA"),
                          QStringLiteral("M")};
        // Eight assessed patients spread over the numbers.
        db::Connection reader(hospital().location);
        db::Recordset numbers
            = reader.execute(QStringLiteral("SELECT DISTINCT HospNum FROM tbNucCashAssessment ORDER BY HospNum"));
        QStringList assessed;
        for (; !numbers.Eof(); numbers.MoveNext()) {
            assessed << numbers.field(0).toString();
        }
        for (qsizetype i = 1; i <= 8 && !assessed.isEmpty(); ++i) {
            made << assessed[assessed.size() * i / 9];
        }
        return made;
    }();
    return texts;
}
// The list is kept from search to search, as the window keeps it.
void assessmentList(benchmark::State &state, const QStringList &texts)
{
    db::Connection connection(hospital().location);
    CashAssessmentStatus status(connection);
    QList<AssessmentLine> lines;
    qsizetype next = 0;
    eachCall(state, "rows", [&] {
        status.find(texts[next++ % texts.size()], lines);
        return lines.size();
    });
    db::CallLog::instance().clear();
}
void BM_AssessmentStatus_Program(benchmark::State &state)
{
    assessmentList(state, assessmentTexts());
}
void BM_AssessmentStatus_BareLibpq(benchmark::State &state)
{
    bare(state, QStringLiteral("sp_Nuclear_AssessmentStatus"),
         [](qsizetype i) { return QList<Value> {assessmentTexts()[i % assessmentTexts().size()]}; });
}
// The longest list the window shows: one letter of a name finds its 500 lines.
const QStringList fullAssessmentList {QStringLiteral("M")};
void BM_AssessmentList500_Program(benchmark::State &state)
{
    assessmentList(state, fullAssessmentList);
}
void BM_AssessmentList500_BareLibpq(benchmark::State &state)
{
    bare(state, QStringLiteral("sp_Nuclear_AssessmentStatus"),
         [](qsizetype) { return QList<Value> {fullAssessmentList.first()}; });
}

template<class Poll> void poll(benchmark::State &state, Poll run)
{
    db::Connection connection(hospital().location);
    eachCall(state, "found", [&] { return run(connection); });
}

void BM_PendingWardRequests_Program(benchmark::State &state)
{
    poll(state, [](db::Connection &c) { return AlertPolls::pendingWardRequests(c); });
}
void BM_PendingWardRequests_BareLibpq(benchmark::State &state)
{
    bare(state, QStringLiteral("sp_Nuclear_NurseCommunication"), none, bench::BareLibpq::Read::FirstRow);
}
void BM_DischargeNotices_Program(benchmark::State &state)
{
    poll(state, [](db::Connection &c) { return qint64(AlertPolls::dischargeNoticesWaiting(c)); });
}
void BM_DischargeNotices_BareLibpq(benchmark::State &state)
{
    bare(state, QStringLiteral("Nuclear..spNuclear_LoadDischargeNoticeCount"), none);
}
void BM_PrepaidRequests_Program(benchmark::State &state)
{
    poll(state, [](db::Connection &c) { return AlertPolls::prepaidRequests(c, QStringLiteral("NU")); });
}
void BM_PrepaidRequests_BareLibpq(benchmark::State &state)
{
    bare(state, QStringLiteral("NUCLEAR..sp_Nuclear_PrepaidCheckRequest"), department,
         bench::BareLibpq::Read::FirstRow);
}

BENCHMARK(BM_SaveTenLineRequest_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTenLineRequest_BareLibpq)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegularNamePrefix_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegularNamePrefix_BareLibpq)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegularNumber_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegularNumber_BareLibpq)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InPatientsByLastName_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InPatientsByLastName_BareLibpq)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Top100Names_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Top100Names_BareLibpq)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssessmentStatus_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssessmentStatus_BareLibpq)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssessmentList500_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssessmentList500_BareLibpq)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PendingWardRequests_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PendingWardRequests_BareLibpq)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DischargeNotices_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DischargeNotices_BareLibpq)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepaidRequests_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepaidRequests_BareLibpq)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<bench::Pair> pairs;
    for (const char *name :
         {"SaveTenLineRequest", "RegularNamePrefix", "RegularNumber", "InPatientsByLastName", "Top100Names",
          "AssessmentStatus", "AssessmentList500", "PendingWardRequests", "DischargeNotices", "PrepaidRequests"}) {
        const std::string operation = std::string("BM_") + name;
        pairs.push_back({operation + "_Program", operation + "_BareLibpq"});
    }
    const int result = bench::runBenchmarks(
        argc, argv, [] { hospital(); }, pairs);
    // For counts taken from outside (callgrind, strace, perf stat) to be divided by.
    std::fprintf(stderr, "measured calls: %lld\n", measuredCalls);
    // A throwaway cluster stops here, while the application still runs.
    hospital().server.reset();
    return result;
}
