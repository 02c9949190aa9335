// The statement texts a session sends, each worked out once, and the statements it keeps prepared on
// the server for them. Internal to the PostgreSQL session (hospitaldb/PostgresSession*.cpp and this folder).
#pragma once

#include "hospitaldb/ResultSet.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace hospitaldb::postgres {

// A statement the server holds prepared for a text and a list of parameter types, with the result
// columns its first run described (the same for every run while the server holds it).
struct PreparedForm
{
    QList<unsigned int> types;
    QByteArray name;
    std::optional<QList<ResultColumn>> columns;
    // The columns with the types its callers last gave in place of the server's, and those types.
    QList<ResultColumn> typedColumns;
    std::optional<ColumnTypes> typesApplied;
};

// A statement text as the session sends it, worked out once per text: its parameters numbered, whether
// it writes or controls the transaction, the spelling of its words.
struct StatementText : std::enable_shared_from_this<StatementText>
{
    QString text;
    QStringList names; // of parameters $1, $2…
    QByteArray sql;
    bool readOnly = false;
    bool transactionControl = false;
    // An INSERT, UPDATE or DELETE without RETURNING: it answers no rows.
    bool answersNoRows = false;
    // A read for update of a whole table (a counter): the table, as the statement names it.
    QByteArray locksWholeTable;
    QHash<QString, QString> spellings; // by lower case

    // The statement prepared on the server for these parameter types, or nullptr.
    PreparedForm *preparedFor(const QList<unsigned int> &types) const;

private:
    friend class StatementCache;
    // What the session prepared on the server for the text (the cache's to change); only a text the
    // cache keeps has any, so that each is freed when the text goes. Never shared, so looked up on every
    // run without a check for sharing.
    mutable std::vector<PreparedForm> m_prepared;
    mutable bool m_kept = false;
    mutable quint64 m_used = 0;
    // The caller's string this text was last asked for by: while held here its characters can neither
    // change nor go, so a caller passing it again is answered by where they lie, without hashing them.
    mutable QString m_lastAsked;
};

// Statements this session ran, by text: a workstation runs the same few hundred statements over and over,
// and the server's parsing and planning of one can cost more than running it. A text is kept with the
// server's names of the statements prepared for it, one per list of parameter types.
class StatementCache
{
public:
    using Types = QList<unsigned int>;

    // The text worked out before, else now (throws EngineError when it is not exactly one statement).
    // Beyond the texts kept, the one used longest ago goes, its prepared statements to be freed.
    std::shared_ptr<const StatementText> text(const QString &sql);
    // The server's name of the statement prepared for a text and parameter types; empty when there is none.
    QByteArray preparedName(const StatementText &text, const Types &types) const;
    // A new name to prepare a statement under, unique on this session.
    QByteArray newName();
    // Keeps the server's name for a text and types (keeping the text again when it was dropped while a
    // statement of it was still open).
    void keep(const StatementText &text, const Types &types, const QByteArray &name);
    // Forgets a prepared statement the server can no longer run as prepared; one still on the server is
    // freed later.
    void forget(const StatementText &text, const Types &types, bool stillOnServer);
    // The commands that free the prepared statements no longer kept ("DEALLOCATE name;"…), now forgotten.
    QByteArray takeUnused();
    // The connection was made again: nothing is prepared on the new one.
    void forgetServer();

private:
    static constexpr int CachedStatements = 400;
    // Drops the text used longest ago, its prepared statements to be freed.
    void dropOldest();

    QHash<QString, std::shared_ptr<StatementText>> m_texts;
    // The kept texts by where the characters of the string they were last asked for lie.
    QHash<const QChar *, StatementText *> m_byCharacters;
    quint64 m_uses = 0;
    quint64 m_prepareCount = 0;
    QByteArrayList m_unused; // prepared statements still on the server, no longer kept
};

} // namespace hospitaldb::postgres
