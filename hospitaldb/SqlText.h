// SQL text as tokens: words, quoted texts and names, blanks and comments, symbols; statements split at
// their semicolons. The dialect layer and both engines read statements through it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace hospitaldb {

struct SqlToken
{
    enum Kind { Space, Word, Literal, QuotedName, Symbol };
    Kind kind;
    QString text;

    bool isWord(const char *word) const;
    bool isSymbol(char symbol) const { return kind == Symbol && text.size() == 1 && text[0] == QLatin1Char(symbol); }
};

// Splits a text into tokens; a comment ("-- …" to the end of the line) is a Space token. Joining the
// tokens' texts gives the text back.
QList<SqlToken> tokenizeSql(const QString &sql);
QString joinSql(const QList<SqlToken> &tokens);

// The statements of a text, each without its semicolon; statements holding only blanks and comments
// are left out.
QStringList splitSqlStatements(const QString &sql);

// Whether a statement changes data or schema (by its words: INSERT, UPDATE, DELETE, CREATE, …).
bool sqlWrites(const QString &statement);
// The one table a statement writes when it is a plain INSERT, REPLACE, DELETE or UPDATE of a bare
// table name and holds no other writing word; empty otherwise (also for a qualified name).
QString sqlWriteTarget(const QString &statement);
// For a plain DELETE (DELETE FROM table [WHERE …]), the read that answers 1 when it would remove a row
// and 0 when not, with the same parameters; empty for any other statement.
QString sqlDeleteCheck(const QString &statement);
// Whether a statement begins or ends a transaction (BEGIN, COMMIT, ROLLBACK but not ROLLBACK TO, END,
// SAVEPOINT, RELEASE), by its first words.
bool sqlIsTransactionControl(QStringView statement);

} // namespace hospitaldb
