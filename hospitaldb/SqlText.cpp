// SQL text as tokens, and statements split at their semicolons.
#include "hospitaldb/SqlText.h"

namespace hospitaldb {

namespace {

// @, # and $ count as word characters, so @id, #tmp and $x each become one Word token.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#')
        || c == QLatin1Char('$');
}

} // namespace

bool SqlToken::isWord(const char *word) const
{
    return kind == Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Every character lands in exactly one token and the texts keep the input exactly, so joinSql
// rebuilds the same SQL. A character that opens nothing else becomes a one-character Symbol.
QList<SqlToken> tokenizeSql(const QString &sql)
{
    QList<SqlToken> tokens;
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        const QChar c = sql[i];
        int end = i + 1;
        SqlToken::Kind kind = SqlToken::Symbol;
        if (c.isSpace()) {
            kind = SqlToken::Space;
            while (end < n && sql[end].isSpace()) {
                ++end;
            }
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            // Single quotes give a Literal, double quotes and brackets a QuotedName. 'it''s' stays
            // one token, while ]] inside brackets is not treated as doubled. An unclosed quote
            // runs to the end of the text.
            kind = c == QLatin1Char('\'') ? SqlToken::Literal : SqlToken::QuotedName;
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            while (end < n) {
                if (sql[end] == close) {
                    // A doubled quote stays inside the text.
                    if (close != QLatin1Char(']') && end + 1 < n && sql[end + 1] == close) {
                        end += 2;
                        continue;
                    }
                    ++end;
                    break;
                }
                ++end;
            }
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // A -- comment becomes a Space token ending before the newline, so a statement never
            // counts as content because of a comment.
            kind = SqlToken::Space;
            while (end < n && sql[end] != QLatin1Char('\n')) {
                ++end;
            }
        } else if (isWordChar(c)) {
            kind = SqlToken::Word;
            while (end < n && isWordChar(sql[end])) {
                ++end;
            }
        }
        tokens.append(SqlToken {kind, sql.mid(i, end - i)});
        i = end;
    }
    return tokens;
}

QString joinSql(const QList<SqlToken> &tokens)
{
    QString sql;
    for (const SqlToken &token : tokens) {
        sql += token.text;
    }
    return sql;
}

// Semicolons inside literals, quoted names or comments sit inside those tokens and never split.
// Statements holding only spaces or comments are dropped, so "SELECT 1; ;SELECT 2" gives two
// statements.
QStringList splitSqlStatements(const QString &sql)
{
    QStringList statements;
    QList<SqlToken> current;
    bool hasContent = false;
    const auto finish = [&] {
        if (hasContent) {
            statements << joinSql(current).trimmed();
        }
        current.clear();
        hasContent = false;
    };
    for (const SqlToken &token : tokenizeSql(sql)) {
        if (token.isSymbol(';')) {
            finish();
            continue;
        }
        hasContent = hasContent || token.kind != SqlToken::Space;
        current.append(token);
    }
    finish();
    return statements;
}

bool sqlWrites(const QString &statement)
{
    // Matches whole words only, so CreatedAt does not count, and a quoted "Update" is no Word at
    // all.
    for (const SqlToken &token : tokenizeSql(statement)) {
        for (const char *word : {"INSERT", "UPDATE", "DELETE", "REPLACE", "CREATE", "DROP", "ALTER", "TRUNCATE"}) {
            if (token.isWord(word)) {
                return true;
            }
        }
    }
    return false;
}

// Returns the one table a writing word names: "INSERT OR REPLACE INTO tbX VALUES (1)" gives tbX.
// It returns empty for a second writing word or for a dotted name like db.tbX.
QString sqlWriteTarget(const QString &statement)
{
    QList<SqlToken> words;
    for (const SqlToken &token : tokenizeSql(statement)) {
        if (token.kind != SqlToken::Space) {
            words << token;
        }
    }
    QString target;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!sqlWrites(words[i].text) || words[i].kind != SqlToken::Word) {
            continue;
        }
        if (!target.isEmpty()) {
            return QString(); // a second writing word
        }
        qsizetype at = i + 1;
        if (at + 1 < words.size() && words[at].isWord("OR")) {
            at += 2; // INSERT OR REPLACE, UPDATE OR IGNORE
        }
        if (at < words.size() && (words[at].isWord("INTO") || words[at].isWord("FROM"))) {
            ++at;
        }
        if (at >= words.size() || words[at].kind != SqlToken::Word
            || (at + 1 < words.size() && words[at + 1].isSymbol('.'))) {
            return QString();
        }
        target = words[at].text;
        // Resuming after the name means the target itself is never taken for a second writing
        // word.
        i = at;
    }
    return target;
}

// Turns "DELETE FROM tbX WHERE a = 1" into "SELECT EXISTS (SELECT 1 FROM tbX WHERE a = 1\n)". Any
// text whose first two non-space tokens are not DELETE FROM gives an empty string.
QString sqlDeleteCheck(const QString &statement)
{
    const QList<SqlToken> tokens = tokenizeSql(statement);
    qsizetype first = 0;
    while (first < tokens.size() && tokens[first].kind == SqlToken::Space) {
        ++first;
    }
    qsizetype from = first + 1;
    while (from < tokens.size() && tokens[from].kind == SqlToken::Space) {
        ++from;
    }
    if (from >= tokens.size() || !tokens[first].isWord("DELETE") || !tokens[from].isWord("FROM")) {
        return QString();
    }
    // A DELETE that hands back rows, is limited or holds a second statement keeps its own run.
    for (qsizetype i = from; i < tokens.size(); ++i) {
        if (tokens[i].isWord("RETURNING") || tokens[i].isWord("LIMIT") || tokens[i].isWord("ORDER")
            || tokens[i].isSymbol(';')) {
            return QString();
        }
    }
    QString check = QStringLiteral("SELECT EXISTS (SELECT 1 ");
    for (qsizetype i = from; i < tokens.size(); ++i) {
        check += tokens[i].text;
    }
    // On a line of its own, past a comment that may end the text.
    return check + QStringLiteral("\n)");
}

// Decides whether a statement opens or ends a transaction or savepoint. ROLLBACK TO only steps
// back to a savepoint, so it is excluded, while ROLLBACK TRANSACTION counts.
bool sqlIsTransactionControl(QStringView statement)
{
    // Only the first two words decide, so they are read without taking the whole text apart: every
    // statement the program runs is asked.
    qsizetype at = 0;
    const auto nextWord = [&] {
        const qsizetype n = statement.size();
        while (at < n) {
            if (statement[at].isSpace()) {
                ++at;
            } else if (statement[at] == QLatin1Char('-') && at + 1 < n && statement[at + 1] == QLatin1Char('-')) {
                while (at < n && statement[at] != QLatin1Char('\n')) {
                    ++at;
                }
            } else {
                break;
            }
        }
        const qsizetype start = at;
        while (at < n && isWordChar(statement[at])) {
            ++at;
        }
        // When the next character is no word character, the slice is empty and matches no keyword.
        return statement.sliced(start, at - start);
    };
    const auto is = [](QStringView word, const char *keyword) {
        return word.compare(QLatin1StringView(keyword), Qt::CaseInsensitive) == 0;
    };
    const QStringView first = nextWord();
    if (is(first, "ROLLBACK")) {
        return !is(nextWord(), "TO");
    }
    for (const char *keyword : {"BEGIN", "COMMIT", "END", "SAVEPOINT", "RELEASE", "START"}) {
        if (is(first, keyword)) {
            return true;
        }
    }
    return false;
}

} // namespace hospitaldb
