// A statement of a PostgreSQL session: values bound as text, run at its first step (sent without waiting
// where the session may), its rows whole or one at a time. Internal to the PostgreSQL session
// (hospitaldb/PostgresSession*.cpp and this folder).
#pragma once

#include "hospitaldb/RecycledBlocks.h"
#include "hospitaldb/Statement.h"
#include "hospitaldb/TextBlocks.h"
#include "hospitaldb/internal/PostgresResults.h"
#include "hospitaldb/internal/PostgresStatements.h"

#include <QVarLengthArray>
#include <optional>

namespace hospitaldb {
class PostgresSession;
}

namespace hospitaldb::postgres {

class PreparedStatement
    : public Statement
    , public RecycledBlocks<PreparedStatement>
{
public:
    PreparedStatement(PostgresSession &session, std::shared_ptr<const StatementText> text);

    QString text() const override { return m_text->text; }
    bool isTransactionControl() const override { return m_text->transactionControl; }
    int parameterCount() const override { return int(m_text->names.size()); }
    QString parameterName(int index) const override { return m_text->names.value(index - 1); }
    void bind(int index, const QVariant &stored, ColumnType declared) override;

    void fetchRowByRow() override;
    bool step() override;
    void reset() override;

    int columnCount() const override { return int(m_columns.size()); }
    QList<ResultColumn> columns() const override { return m_columns; }
    QList<ResultColumn> typedColumns(const ColumnTypes &types) const override;
    QString columnName(int column) const override { return m_columns[column].name; }
    ColumnType columnType(int column) const override { return m_columns[column].type; }
    QVariant stored(int column) const override { return storedValue(m_answer, m_row, column); }
    Value value(int column, ColumnType type) const override
    {
        return readValue(m_answer, m_row, column, m_serverTypes[column], type, m_texts);
    }
    QString columnDatabase(int column) const override { return m_columns[column].database; }
    QString columnTable(int column) const override { return m_columns[column].table; }
    QString columnOrigin(int column) const override { return m_columns[column].origin; }
    qint64 changedRows() const override;
    int rowsKnown() const override;
    std::shared_ptr<const StoredRows> storedRows() const override;

private:
    // Where a run stands.
    enum class Run {
        NotRun,
        Answered, // the whole answer is in m_answer
        Unanswered, // sent without waiting: its changed-row count comes to m_sentChanged
        RowByRow, // rows come one at a time; the answer is not read to its end yet
        Done, // a run row by row read to its end
    };

    bool stepRowByRow();
    void readColumns(pg_result *result);
    // Takes `answer` as the run's answer (null: none), in place of the one before.
    void hold(pg_result *answer);

    PostgresSession &m_session;
    std::shared_ptr<const StatementText> m_text;
    QList<std::optional<QByteArray>> m_values;
    QList<unsigned int> m_types;
    bool m_rowByRowAsked = false;
    Run m_run = Run::NotRun;
    // The run's answer: owned alone, or shared once rows read later in their stored forms keep it.
    pg_result *m_answer = nullptr;
    mutable Result m_owned;
    mutable SharedResult m_shared;
    int m_row = -1;
    qint64 m_changed = 0;
    std::shared_ptr<qint64> m_sentChanged;
    // Shared with the statement prepared on the server, which learnt them at its first run.
    QList<ResultColumn> m_columns;
    // Each result column's server type, looked up once per run.
    QVarLengthArray<unsigned int, 16> m_serverTypes;
    // The text fields of the run's rows, decoded into shared blocks.
    mutable TextBlocks m_texts;
};

} // namespace hospitaldb::postgres
