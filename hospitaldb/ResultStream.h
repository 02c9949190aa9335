// The rows of a statement or procedure read once, forward only, as the engine steps through them,
// without a snapshot; the snapshot (ResultSet) is read through it.
#pragma once

#include "hospitaldb/RecycledBlocks.h"
#include "hospitaldb/ResultSet.h"

#include <QList>
#include <QVariant>
#include <exception>
#include <memory>
#include <optional>

namespace hospitaldb {

class AtomicScope;
class Statement;

class ResultStream : public RecycledBlocks<ResultStream>
{
public:
    // How a server hands over the rows: all of the result before the first, or one row at a time as
    // the server produces them (SQLite always steps row by row).
    enum class Fetch { Whole, RowByRow };

    // No result set at all.
    ResultStream();
    // Runs a prepared, bound statement at once (its columns are known from then on). The statement is
    // reset once its last row has been read, a step fails or the stream goes.
    ResultStream(std::unique_ptr<Statement> statement, const ColumnTypes &types, Fetch fetch);
    // The same over a statement its caller keeps.
    ResultStream(Statement &statement, const ColumnTypes &types, Fetch fetch = Fetch::Whole);
    // Rows already read.
    explicit ResultStream(ResultSet rows);
    ResultStream(ResultStream &&other) noexcept;
    ResultStream &operator=(ResultStream &&) = delete;
    ResultStream(const ResultStream &) = delete;
    ResultStream &operator=(const ResultStream &) = delete;
    // Going before the last row ends the statement; the work's scope then ends as if every row had
    // been read (committed), unless a step failed (undone).
    ~ResultStream();

    // Keeps the atomic scope of the work that produced the rows: committed once the last row has been
    // read, undone when a step fails. Committed at once when the engine is done already.
    void holdScope(std::unique_ptr<AtomicScope> scope);

    bool hasColumns() const { return !m_columns.isEmpty(); }
    const QList<ResultColumn> &columns() const { return m_columns; }
    // Moves to the next row (the first on the first call); false when there are no more. Throws
    // EngineError when the engine fails, also for a failure met while buffering.
    bool next();
    // A field of the current row in its stored form, and as the program reads it.
    QVariant stored(int column) const;
    // value(column, stored(column)), made without the stored form where the engine can.
    Value value(int column) const;
    // The column's field as the program reads it, from a stored form of that column.
    Value value(int column, const QVariant &stored) const { return toValue(stored, m_columns[column].type); }

    // How many rows the stream answers in all where that is known before they are read (rows in
    // memory, a server's whole answer), else -1.
    int rowsKnown() const;
    // Whether the engine is still stepping the statement (the session is busy with it).
    bool isLive() const { return m_statement != nullptr; }
    // Reads every row not read yet into memory and ends the statement and the scope, so the session is
    // free for other work; next() goes on from memory. A failure is kept and thrown by next() after
    // the rows read before it.
    void buffer() noexcept;
    // The rows not read yet, as a snapshot, with their stored forms or without.
    ResultSet readAll(ResultSet::StoredForms stored = ResultSet::StoredForms::Kept);

private:
    void start(const ColumnTypes &types, Fetch fetch);
    bool step();
    // The last row was read: the statement is reset and the scope committed.
    void finish();
    // A step failed: the statement is reset and the scope undone.
    void abandon() noexcept;
    void releaseStatement() noexcept;
    void appendCurrent(ResultSet &rows) const;
    // Makes room in `rows` for the statement's rows at once where the engine knows how many there are
    // (before the first is appended).
    void reserveFor(ResultSet &rows) const;
    // The rows in memory, or none.
    const ResultSet &inMemory() const;

    Statement *m_statement = nullptr;
    std::unique_ptr<Statement> m_owned;
    std::unique_ptr<AtomicScope> m_scope;
    QList<ResultColumn> m_columns;
    // The first row, stepped to when the statement ran, not yet handed out.
    bool m_firstPending = false;
    bool m_firstThere = false;
    // The last next() answered a row of the statement.
    bool m_onRow = false;
    // Rows in memory (a snapshot, or what buffer() read; none for a statement's stream, which most
    // calls are) and the current one.
    std::optional<ResultSet> m_rows;
    int m_row = -1;
    std::exception_ptr m_failure;
};

} // namespace hospitaldb
