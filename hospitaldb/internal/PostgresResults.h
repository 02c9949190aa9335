// Reading the server's answers: waiting for them as the lock-wait handler allows, row by row or whole,
// and their values and column types in the stand-in's storage forms.
// Internal to the PostgreSQL session (hospitaldb/PostgresSession*.cpp and this folder).
#pragma once

#include "hospitaldb/ResultSet.h"
#include "hospitaldb/StorageForm.h"
#include "hospitaldb/internal/PostgresLockQuestion.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

struct pg_conn;
struct pg_result;

namespace hospitaldb {
class ServerSession;
class TextBlocks;
} // namespace hospitaldb

namespace hospitaldb::postgres {

// Type numbers of PostgreSQL's built-in types (pg_type.oid).
enum TypeOid : unsigned int {
    BoolOid = 16,
    ByteaOid = 17,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    TextOid = 25,
    OidOid = 26,
    Float4Oid = 700,
    Float8Oid = 701,
    NumericOid = 1700,
};

struct ResultDeleter
{
    void operator()(pg_result *result) const;
};
using Result = std::unique_ptr<pg_result, ResultDeleter>;
// A result that may outlive the statement that read it (its rows read later in their stored forms).
using SharedResult = std::shared_ptr<pg_result>;
inline SharedResult shared(pg_result *result)
{
    return SharedResult(result, ResultDeleter());
}

// A value of a result as the stand-in stores it: integers, reals, text, bytes, null.
QVariant storedValue(const pg_result *result, int row, int column);
// The same value as the program reads it from a column of the type given (toValue of the stored form),
// an integer or a text made straight from the server's text; `serverType` is the column's (PQftype),
// and a text that becomes the value is decoded into `texts`.
Value readValue(const pg_result *result, int row, int column, unsigned int serverType, ColumnType type,
                TextBlocks &texts);
// The stored forms of a whole answer's rows from `firstRow` on, read when asked for.
class AnswerRows : public StoredRows
{
public:
    AnswerRows(SharedResult result, int firstRow)
        : m_result(std::move(result))
        , m_firstRow(firstRow)
    { }
    QVariant stored(int row, int column) const override
    {
        return storedValue(m_result.get(), m_firstRow + row, column);
    }

private:
    SharedResult m_result;
    int m_firstRow;
};
// The column type of a server type (its schema and name), as the stand-in declares columns.
ColumnType columnTypeOfTypeName(const QString &schema, const QString &type);
// The type a server takes a parameter as, for a type a procedure header declares (0: inferred).
unsigned int parameterType(ColumnType declared);

// A table that result columns come from, as the server's catalogue describes it.
struct TableColumns
{
    struct Column
    {
        QString name;
        ColumnType type = ColumnType::Unknown;
    };
    QString database; // "NUCLEAR", … or "TEMP"
    QString name;
    QHash<int, Column> columns; // by column number
};
// Reads a table's description by its number (pg_class.oid); nullopt when the server does not say.
std::optional<TableColumns> readTableColumns(pg_conn *conn, unsigned int oid);

// The answers to what was sent on a connection, each read when it comes. A statement inside a transaction, or
// one that writes, may wait for another workstation's lock: once it has not answered for a moment the
// server is asked whether it does (LockQuestion). A statement the server is working on is left to finish and
// asked about again now and then, less often as it goes on; one that waits for a lock (or, when the server
// cannot be asked, any such statement, as the user must be able to give up) has the session's lock-wait
// handler asked how long to go on, the server asked again before each call. When the handler gives up the
// server is asked to cancel the statement; when a wait the handler was told of is found over while the
// statement goes on, the session says so (ServerSession::lockWaitEnded). A read outside a transaction takes
// no row locks and is not asked about.
class Answers
{
public:
    // `questionAddress`: the connection string the lock question connects with (the session's).
    Answers(pg_conn *conn, const QString &questionAddress, const ServerSession &session);

    // Before the answers to a command: whether it may wait for another workstation's lock.
    void expect(bool mayWaitForLock);
    // The next result, waited for; null once the answer is complete.
    pg_result *next();
    // The last result of the answer; throws EngineError when the connection is lost.
    pg_result *last();
    // The next row of an answer run row by row, as a result of its own; null once the answer is read to
    // its end (`changedRows` then set). Throws EngineError on its failure.
    pg_result *nextRow(qint64 *changedRows);
    // Reads and drops the rest of the answer.
    void discard() noexcept;
    // The handler gave up on the statement last sent.
    bool gaveUp() const { return m_wait == LockWait::GivenUp; }
    // After a statement the handler gave up on that the server finished all the same (the lock came
    // before the cancel): inside a transaction it fails as the cancel would have, so the transaction is
    // rolled back and nothing of it is written. Frees `answer` when it throws.
    void refuseFinishedAfterGivingUp(pg_result *answer);

private:
    enum class LockWait {
        Unlikely, // a read outside a transaction
        Possible,
        GivenUp, // the server was asked to cancel
    };
    pg_conn *m_conn;
    const ServerSession &m_session;
    LockQuestion m_question;
    LockWait m_wait = LockWait::Unlikely;
};

} // namespace hospitaldb::postgres
