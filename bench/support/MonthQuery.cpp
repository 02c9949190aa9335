// The month's dataset SQL, bare.
#include "bench/support/MonthQuery.h"

#include "bench/support/BareProcedure.h"
#include "bench/support/BenchData.h"
#include "hospitaldb/SqliteSession.h"
#include "hospitaldb/SqliteStatement.h"
#include "platform/report/DatasetReader.h"
#include "platform/report/ReportTemplate.h"

namespace bench {

// The static is built on the first call only, so every bench in the process shares one generated
// folder, and later calls just return its path.
QString MonthQuery::hospitalFolder()
{
    static BenchData data("VINTREL_BENCH_DATA", generatedHospital(patientCount(50000), historyEnd()));
    return data.folder();
}

MonthQuery::MonthQuery(const QString &folder, const QString &templatePath, const QDate &start, const QDate &end)
    : m_start(start)
    , m_end(end)
    , m_session(std::make_unique<hospitaldb::SqliteSession>(folder))
{
    const report::ReportTemplate definition = report::ReportTemplate::load(templatePath);
    // The first dataset's SQL is rewritten by DatasetReader::positional, which also fills m_names;
    // run() reads m_names one entry per bind position.
    const QByteArray sql = report::DatasetReader::positional(definition.datasets.front().sql, &m_names).toUtf8();
    // The statement keeps a pointer into sql only while it is prepared here, so the byte array
    // needs to outlive just this call.
    m_statement = std::make_unique<hospitaldb::SqliteStatement>(m_session->handle(), sql.constData());
}

MonthQuery::~MonthQuery() = default;

qint64 MonthQuery::run()
{
    for (int i = 0; i < m_names.size(); ++i) {
        // Only the name "StartDate" gets the first day; every other name, whatever it is, gets the
        // last day. The M/d/yyyy format pads neither month nor day, so month 3, day 7 gives "3/7/"
        // and then the year.
        const QDate date = m_names[i] == QLatin1String("StartDate") ? m_start : m_end;
        m_statement->bind(i + 1, date.toString(QStringLiteral("M/d/yyyy")));
    }
    const qint64 rows = readAll(*m_statement);
    // Resetting lets the next run() bind the same prepared statement again instead of preparing it
    // anew.
    m_statement->reset();
    return rows;
}

} // namespace bench
