// The bare SQLite cost of a request save: a recorded save replayed on the engine's own handle.
#include "bench/support/BareSave.h"

#include "hospitaldb/ProcedureCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include <QHash>

namespace bench {

// The template numbers are read before the save. The call log is cleared, so after the save it
// holds only that save's statements. Each entry is then prepared once on this object's own
// session.
BareSave::BareSave(const QString &folder, db::Connection &program, const StockCardPosting &stockCard,
                   const std::function<RequestSave::Request()> &makeRequest)
    : m_session(folder)
    , m_begin(m_session.handle(), "BEGIN IMMEDIATE")
    , m_commit(m_session.handle(), "COMMIT")
{
    // Each of these reads only the first row of tbNucSlip. run() later swaps text equal to these
    // numbers for the ones each run draws.
    db::Connection reader(folder);
    m_templateRequest = reader.execute(QStringLiteral("SELECT RequestNum FROM tbNucSlip")).field(0).toInteger();
    m_templateSlip = reader.execute(QStringLiteral("SELECT ChargeSlip FROM tbNucSlip")).field(0).toInteger();
    reader.Close();
    db::CallLog::instance().clear();
    RequestSave(program, stockCard).save(makeRequest());
    for (const db::CallLogEntry &entry : db::CallLog::instance().entries()) {
        Step step;
        step.entry = entry;
        if (entry.kind == db::CallLogEntry::Kind::Call) {
            step.procedure = &hospitaldb::ProcedureCatalogue::instance().resolve(entry.name);
        }
        // A procedure call replays the procedure's body; any other entry replays its logged text
        // converted to SQLite's dialect.
        const QString sql = step.procedure ? step.procedure->body : db::Dialect::toSqlite(entry.name);
        // The UTF-8 text is kept in m_sql for the object's life, beside the statement prepared
        // from its constData().
        m_sql << sql.toUtf8();
        step.statement = std::make_unique<hospitaldb::SqliteStatement>(m_session.handle(), m_sql.last().constData());
        m_steps.push_back(std::move(step));
    }
    // The log is cleared again, so the recorded save does not stay in the shared log.
    db::CallLog::instance().clear();
}

void BareSave::run()
{
    m_begin.step();
    m_begin.reset();
    // drawn maps a template value, as text, to the value this run drew. For example, with
    // m_templateSlip 42 and a chargeslip step reading 57, a later text argument "C42J" is bound as
    // "C57J".
    QHash<QString, QString> drawn;
    qint64 requestIndex = 0;
    for (Step &step : m_steps) {
        hospitaldb::Statement &statement = *step.statement;
        if (step.procedure) {
            for (int i = 1; i <= statement.parameterCount(); ++i) {
                const int position = step.procedure->parameterIndex(statement.parameterName(i));
                Value value = position < step.entry.values.size() ? step.entry.values[position] : Value();
                // Only text arguments are swapped, and only once the step that draws them has run
                // earlier in this loop.
                if (value.type() == Value::Type::Text && drawn.contains(value.toString())) {
                    value = Value(drawn.value(value.toString()));
                }
                statement.bind(i, hospitaldb::toStored(value, step.procedure->parameters[position].type));
            }
        }
        while (statement.step()) {
            const qint64 counter = statement.stored(0).toLongLong();
            if (step.procedure) {
                continue;
            }
            if (step.entry.name.contains(QLatin1String("chargeslip"))) {
                drawn.insert(QStringLiteral("C%1J").arg(m_templateSlip), QStringLiteral("C%1J").arg(counter));
            } else if (step.entry.name.contains(QLatin1String("requestnum"))) {
                // Each requestnum draw replaces the next template number: the first maps
                // m_templateRequest, the second m_templateRequest + 1, and so on.
                drawn.insert(QString::number(m_templateRequest + requestIndex++), QString::number(counter));
            }
        }
        statement.reset();
    }
    m_commit.step();
    m_commit.reset();
}

} // namespace bench
