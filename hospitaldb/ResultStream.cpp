// The rows of a statement or procedure read once, forward only, as the engine steps through them.
#include "hospitaldb/ResultStream.h"

#include "hospitaldb/EngineError.h"
#include "hospitaldb/ServerSession.h"
#include "hospitaldb/Statement.h"

#include <utility>

namespace hospitaldb {

ResultStream::ResultStream() = default;

const ResultSet &ResultStream::inMemory() const
{
    static const ResultSet none;
    return m_rows ? *m_rows : none;
}

ResultStream::ResultStream(std::unique_ptr<Statement> statement, const ColumnTypes &types, Fetch fetch)
    : m_statement(statement.get())
    , m_owned(std::move(statement))
{
    start(types, fetch);
}

ResultStream::ResultStream(Statement &statement, const ColumnTypes &types, Fetch fetch)
    : m_statement(&statement)
{
    start(types, fetch);
}

ResultStream::ResultStream(ResultSet rows)
    : m_columns(rows.columns())
    , m_rows(std::move(rows))
{ }

ResultStream::ResultStream(ResultStream &&other) noexcept
    : m_statement(std::exchange(other.m_statement, nullptr))
    , m_owned(std::move(other.m_owned))
    , m_scope(std::move(other.m_scope))
    , m_columns(std::move(other.m_columns))
    , m_firstPending(other.m_firstPending)
    , m_firstThere(other.m_firstThere)
    , m_onRow(other.m_onRow)
    , m_rows(std::move(other.m_rows))
    , m_row(other.m_row)
    , m_failure(std::move(other.m_failure))
{ }

ResultStream::~ResultStream()
{
    if (!m_statement) {
        return;
    }
    releaseStatement();
    if (m_scope) {
        try {
            m_scope->commit();
        } catch (const EngineError &) {
            // The scope undoes the work as it goes.
        }
    }
}

void ResultStream::start(const ColumnTypes &types, Fetch fetch)
{
    if (fetch == Fetch::RowByRow) {
        m_statement->fetchRowByRow();
    }
    try {
        // The first step runs the statement; only then does every engine know its columns.
        m_firstThere = m_statement->step();
        m_firstPending = true;
        m_columns = m_statement->typedColumns(types);
    } catch (...) {
        releaseStatement();
        throw;
    }
    if (!m_firstThere) {
        finish();
    }
}

void ResultStream::holdScope(std::unique_ptr<AtomicScope> scope)
{
    if (m_statement) {
        m_scope = std::move(scope);
    } else if (scope) {
        scope->commit();
    }
}

bool ResultStream::next()
{
    if (m_statement) {
        m_onRow = step();
        if (!m_onRow) {
            finish();
        }
        return m_onRow;
    }
    const int count = inMemory().rowCount();
    if (m_row < count) {
        ++m_row;
    }
    if (m_row < count) {
        return true;
    }
    if (m_failure) {
        std::rethrow_exception(m_failure);
    }
    return false;
}

bool ResultStream::step()
{
    if (m_firstPending) {
        m_firstPending = false;
        return m_firstThere;
    }
    try {
        return m_statement->step();
    } catch (...) {
        abandon();
        throw;
    }
}

QVariant ResultStream::stored(int column) const
{
    return m_statement ? m_statement->stored(column) : inMemory().stored(m_row, column);
}

Value ResultStream::value(int column) const
{
    return m_statement ? m_statement->value(column, m_columns[column].type) : inMemory().value(m_row, column);
}

void ResultStream::finish()
{
    releaseStatement();
    m_firstPending = false;
    if (std::unique_ptr<AtomicScope> scope = std::move(m_scope)) {
        scope->commit();
    }
}

void ResultStream::abandon() noexcept
{
    releaseStatement();
    // The scope undoes the work as it goes.
    m_scope.reset();
}

void ResultStream::releaseStatement() noexcept
{
    if (m_statement) {
        try {
            m_statement->reset();
        } catch (...) { }
    }
    m_statement = nullptr;
    m_owned.reset();
}

void ResultStream::appendCurrent(ResultSet &rows) const
{
    if (rows.m_rowCount == 0) {
        // From here on the rows are the engine's answer: where it holds that whole, their stored forms
        // are read from it when a write-back asks for them.
        if (rows.m_keepsStored && m_statement) {
            rows.m_storedRows = m_statement->storedRows();
        }
        reserveFor(rows);
    }
    // Each field is converted once, here; the stored form is read beside it only where it is kept and
    // cannot be read later.
    if (rows.m_keepsStored && !rows.m_storedRows) {
        for (int column = 0; column < m_columns.size(); ++column) {
            QVariant field = stored(column);
            rows.m_values.append(value(column, field));
            rows.m_stored.append(std::move(field));
        }
    } else {
        // Room is made for the whole row at once, and each field is made in its place: the slot holds a
        // null, whose destruction does nothing, so the field is built over it without a move.
        const qsizetype first = rows.m_values.size();
        rows.m_values.resize(first + m_columns.size());
        Value *row = rows.m_values.data() + first;
        for (int column = 0; column < m_columns.size(); ++column) {
            if (m_statement) {
                new (row + column) Value(m_statement->value(column, m_columns[column].type));
            } else {
                new (row + column) Value(inMemory().value(m_row, column));
            }
        }
    }
    ++rows.m_rowCount;
}

int ResultStream::rowsKnown() const
{
    return m_statement ? m_statement->rowsKnown() : inMemory().rowCount();
}

void ResultStream::reserveFor(ResultSet &rows) const
{
    if (const int known = m_statement ? m_statement->rowsKnown() : -1; known > 0) {
        rows.m_values.reserve(qsizetype(known) * m_columns.size());
        if (rows.m_keepsStored && !rows.m_storedRows) {
            rows.m_stored.reserve(rows.m_values.capacity());
        }
    }
}

void ResultStream::buffer() noexcept
{
    if (!m_statement) {
        return;
    }
    ResultSet rest;
    rest.m_columns = m_columns;
    // The row the reader is on stays readable.
    const bool onRow = m_onRow;
    try {
        if (onRow) {
            appendCurrent(rest);
        }
        while (step()) {
            appendCurrent(rest);
        }
        finish();
    } catch (...) {
        m_failure = std::current_exception();
        abandon();
    }
    m_rows = std::move(rest);
    m_row = onRow ? 0 : -1;
}

ResultSet ResultStream::readAll(ResultSet::StoredForms stored)
{
    if (!m_statement && m_row < 0 && !m_failure) {
        ResultSet rows = m_rows ? std::move(*m_rows) : ResultSet();
        rows.m_columns = m_columns;
        return rows;
    }
    ResultSet rows;
    rows.m_columns = m_columns;
    rows.m_keepsStored = stored == ResultSet::StoredForms::Kept;
    while (next()) {
        appendCurrent(rows);
    }
    return rows;
}

} // namespace hospitaldb
