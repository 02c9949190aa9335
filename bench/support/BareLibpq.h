// Statements run straight through libpq on a connection of their own: the bare server cost of what the
// program asks, without the engine interface, the connection's call log, savepoints and values.
#pragma once

#include "hospitaldb/StorageForm.h"
#include "platform/value/Value.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct pg_conn;
struct pg_result;

namespace hospitaldb {
class Procedure;
}

namespace bench {

class BareLibpq
{
public:
    // Connects as the program does (its search path and date style).
    explicit BareLibpq(const QString &connectionString);
    ~BareLibpq();
    BareLibpq(const BareLibpq &) = delete;
    BareLibpq &operator=(const BareLibpq &) = delete;

    // One statement already numbered ($1…), its values as text (nullopt is null) and their types (0:
    // inferred); every value of every row read into a value (see `cell`). A statement with values is prepared once and
    // run prepared after. Returns the rows; throws std::runtime_error.
    qint64 run(const QByteArray &sql, const QList<std::optional<QByteArray>> &values = {},
               const QList<unsigned int> &types = {});
    // How much of a call's answer its caller reads: every value of every row, or the first row's values
    // (a poll): the answer still comes whole, as the program's session asks for it, and is dropped with
    // its result.
    enum class Read { EveryRow, FirstRow };
    // Each statement of a procedure's server text, its parameters bound by name as the program binds
    // them, each run prepared (kept under a name per text and types) as the program's session runs every
    // statement of a call; the rows of the last statement, read as `read` says (the earlier ones whole).
    qint64 call(const hospitaldb::Procedure &procedure, const QList<Value> &arguments, Read read = Read::EveryRow);
    // The first column of the first row, as text.
    QByteArray scalar(const QByteArray &sql);

    // A statement prepared once, with what its runs need to know of its text, so that they look at
    // the text no more.
    struct Prepared
    {
        QByteArray sql;
        QByteArray name;
        bool answersNoRows = false;
    };
    Prepared prepare(const QByteArray &sql, int parameters, const QList<unsigned int> &types = {});
    qint64 run(const Prepared &statement, const QList<std::optional<QByteArray>> &values);
    QByteArray scalar(const Prepared &statement);

    // In libpq's pipeline mode, as the program's session sends a save kept whole: a statement that
    // answers no rows (a write, BEGIN, a lock) is sent without waiting, and everything sent is read with
    // the next statement that answers (a read, the commit) in one round trip. Statements must have been
    // prepared before (a run outside the pipeline prepares them). Off reads what is still unread.
    void setPipelined(bool on);

private:
    // The name of the statement prepared for a text and parameter types, prepared now on its first use.
    QByteArray preparedName(const QByteArray &sql, const QList<unsigned int> &types, int parameters);
    pg_result *runPrepared(const QByteArray &name, const QList<std::optional<QByteArray>> &values);
    // Runs a statement (prepared under `name`, else plain): at once, or in the pipeline without waiting
    // when it answers no rows (null then), else with what was sent before.
    pg_result *exchange(const QByteArray &sql, const QByteArray &name, const QList<std::optional<QByteArray>> &values,
                        bool answersNoRows);
    // Reads everything sent in the pipeline; answers the last command's result.
    pg_result *readPipeline();
    // Checks the answer, reads its values as `read` says and frees it; answers its rows.
    qint64 readAnswer(pg_result *result, const QByteArray &sql, Read read);

    pg_conn *m_conn = nullptr;
    bool m_pipelined = false;
    int m_unread = 0; // commands sent in the pipeline and not read
    // Statements with values kept prepared under a name per text and types, as the program's session
    // keeps its own.
    QHash<QByteArray, QByteArray> m_prepared;
    // A procedure's statement as call() runs it: its numbered text, prepared name, and for each parameter
    // the procedure's argument and the type it is bound as.
    struct Statement
    {
        Prepared prepared;
        QList<int> positions;
        QList<hospitaldb::ColumnType> declared;
        QList<unsigned int> types;
    };
    QHash<QString, QList<Statement>> m_procedures; // by qualified name
};

} // namespace bench
