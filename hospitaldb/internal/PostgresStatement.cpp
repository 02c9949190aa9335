// A statement of a PostgreSQL session: its values bound as text, its run, its columns named and typed as
// the schema declares them.
#include "hospitaldb/internal/PostgresStatement.h"

#include "hospitaldb/PostgresDdl.h"
#include "hospitaldb/PostgresSession.h"
#include "hospitaldb/internal/Libpq.h"
#include "hospitaldb/internal/PostgresPipeline.h"

#include <charconv>
#include <cstring>

namespace hospitaldb::postgres {

PreparedStatement::PreparedStatement(PostgresSession &session, std::shared_ptr<const StatementText> text)
    : m_session(session)
    , m_text(std::move(text))
    , m_values(m_text->names.size())
    , m_types(m_text->names.size(), 0)
{ }

void PreparedStatement::bind(int index, const QVariant &stored, ColumnType declared)
{
    m_types[index - 1] = parameterType(declared);
    std::optional<QByteArray> &value = m_values[index - 1];
    switch (stored.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        value.reset();
        break;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool: {
        // Through to_chars: QByteArray::number takes over a thousand instructions a value.
        char digits[24];
        const char *end = std::to_chars(digits, digits + sizeof digits, stored.toLongLong()).ptr;
        value = QByteArray(digits, qsizetype(end - digits));
        break;
    }
    case QMetaType::Double:
        value = QByteArray::number(stored.toDouble(), 'g', 17);
        break;
    default:
        if (stored.isNull()) {
            value.reset();
            break;
        }
        // Text is read where the variant holds it, without a copy.
        value = stored.typeId() == QMetaType::QString ? static_cast<const QString *>(stored.constData())->toUtf8()
                                                      : stored.toString().toUtf8();
        // The server takes text as C strings: a NUL (a zero byte in UTF-8 too) would silently cut the
        // value short.
        if (std::memchr(value->constData(), 0, size_t(value->size()))) {
            value.reset();
            throw EngineError::worded(
                EngineError::ConversionFailed,
                QStringLiteral("A text holds a NUL character (code 0), which the database server cannot store. "
                               "Nothing of this step was saved: remove the character and try again."),
                ErrorClass::Conversion);
        }
        break;
    }
}

void PreparedStatement::fetchRowByRow()
{
    m_rowByRowAsked = true;
}

bool PreparedStatement::step()
{
    if (m_rowByRowAsked) {
        return stepRowByRow();
    }
    if (m_run == Run::Unanswered) {
        return false;
    }
    if (m_run == Run::NotRun) {
        m_sentChanged = m_session.sendUnanswered(*m_text, m_values, m_types);
        if (m_sentChanged) {
            m_run = Run::Unanswered;
            m_columns.clear();
            return false;
        }
        hold(m_session.execute(*m_text, m_values, m_types));
        m_run = Run::Answered;
        m_row = -1;
        readColumns(m_answer);
    }
    ++m_row;
    return m_row < libpq().PQntuples(m_answer);
}

int PreparedStatement::rowsKnown() const
{
    return m_run == Run::Answered && m_answer ? libpq().PQntuples(m_answer) : -1;
}

std::shared_ptr<const StoredRows> PreparedStatement::storedRows() const
{
    // A run row by row holds one row at a time.
    if (m_run != Run::Answered || !m_answer) {
        return nullptr;
    }
    if (m_owned) {
        m_shared = shared(m_owned.release());
    }
    return std::make_shared<AnswerRows>(m_shared, m_row);
}

void PreparedStatement::reset()
{
    if (m_run == Run::RowByRow) {
        m_session.discardRows();
    }
    m_rowByRowAsked = false;
    m_run = Run::NotRun;
    hold(nullptr);
    m_sentChanged.reset();
    m_row = -1;
    m_texts.release();
}

qint64 PreparedStatement::changedRows() const
{
    if (m_run == Run::Unanswered) {
        // Sent without waiting: its answer is read now.
        if (*m_sentChanged < 0) {
            m_session.readSent();
        }
        return *m_sentChanged;
    }
    return m_changed;
}

bool PreparedStatement::stepRowByRow()
{
    // Each row a result of its own as the server sends it. The columns come from the prepared statement's
    // description, read first: their tables are looked up while the session is free.
    if (m_run == Run::NotRun) {
        m_run = Run::Done;
        QByteArray name;
        const Result described(m_session.describe(*m_text, m_types, &name));
        readColumns(described.get());
        m_session.sendRowByRow(name, m_values);
        m_run = Run::RowByRow;
    }
    hold(nullptr);
    m_row = -1;
    if (m_run != Run::RowByRow) {
        return false;
    }
    try {
        hold(m_session.nextRow(&m_changed));
    } catch (...) {
        m_run = Run::Done;
        throw;
    }
    if (!m_answer) {
        m_run = Run::Done;
        return false;
    }
    m_row = 0;
    return true;
}

void PreparedStatement::hold(pg_result *answer)
{
    // Most answers are read and dropped here: only one whose stored forms are read later is shared.
    m_shared.reset();
    m_owned.reset(answer);
    m_answer = answer;
}

void PreparedStatement::readColumns(pg_result *result)
{
    // An answer with rows changed (or read) as many rows as it answers: no need to read its tag.
    m_changed = libpq().PQresultStatus(result) == PGRES_TUPLES_OK ? libpq().PQntuples(result) : changedRowCount(result);
    const int count = libpq().PQnfields(result);
    m_serverTypes.resize(count);
    for (int column = 0; column < count; ++column) {
        m_serverTypes[column] = libpq().PQftype(result, column);
    }
    // A statement the server keeps prepared answers the same columns at every run.
    PreparedForm *prepared = m_text->preparedFor(m_types);
    if (prepared && prepared->columns && prepared->columns->size() == count) {
        m_columns = *prepared->columns;
        return;
    }
    m_columns.clear();
    m_columns.reserve(count);
    for (int column = 0; column < count; ++column) {
        ResultColumn info;
        // PostgreSQL reports unquoted names in lower case: give them the spelling the statement or the
        // schema writes.
        const QString reported = QString::fromUtf8(libpq().PQfname(result, column));
        info.name
            = reported != reported.toLower() ? reported : m_text->spellings.value(reported, knownSpelling(reported));
        if (const TableColumns *table = m_session.tableColumns(libpq().PQftable(result, column))) {
            const auto found = table->columns.constFind(libpq().PQftablecol(result, column));
            if (found != table->columns.constEnd()) {
                info.database = table->database;
                info.table = table->name;
                info.origin = found->name;
                info.type = found->type;
            }
        }
        // An expression's column typed by its name, as the schema declares columns of that name.
        const Oid type = m_serverTypes[column];
        if (info.table.isEmpty() && (type == Int8Oid || type == TextOid)) {
            info.type = declaredTypeOfName(info.name.toLower());
        }
        m_columns.append(info);
    }
    // Looked up again: reading a table's columns may have run statements of the session.
    if ((prepared = m_text->preparedFor(m_types))) {
        prepared->columns = m_columns;
        prepared->typesApplied.reset();
    }
}

QList<ResultColumn> PreparedStatement::typedColumns(const ColumnTypes &types) const
{
    if (types.isEmpty()) {
        return m_columns;
    }
    // The columns of a statement the server keeps prepared are typed once for the types its callers
    // give (a procedure gives the same ones at every call).
    PreparedForm *prepared = m_text->preparedFor(m_types);
    if (!prepared || !prepared->columns || !m_columns.isSharedWith(*prepared->columns)) {
        return withTypes(m_columns, types);
    }
    if (prepared->typesApplied != types) {
        prepared->typedColumns = withTypes(m_columns, types);
        prepared->typesApplied = types;
    }
    return prepared->typedColumns;
}

} // namespace hospitaldb::postgres
