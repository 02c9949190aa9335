// SQL text as tokens, and statements split at their semicolons.
#include "hospitaldb/SqlText.h"

namespace hospitaldb {

namespace {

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
    for (const SqlToken &token : tokenizeSql(statement)) {
        for (const char *word : {"INSERT", "UPDATE", "DELETE", "REPLACE", "CREATE", "DROP", "ALTER", "TRUNCATE"}) {
            if (token.isWord(word)) {
                return true;
            }
        }
    }
    return false;
}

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
        i = at;
    }
    return target;
}

bool sqlIsTransactionControl(const QString &statement)
{
    QStringList words;
    for (const SqlToken &token : tokenizeSql(statement)) {
        if (token.kind == SqlToken::Word) {
            words << token.text.toUpper();
            if (words.size() == 2) {
                break;
            }
        } else if (token.kind != SqlToken::Space) {
            break;
        }
    }
    if (words.isEmpty()) {
        return false;
    }
    if (words.first() == QLatin1String("ROLLBACK")) {
        return words.value(1) != QLatin1String("TO");
    }
    return words.first() == QLatin1String("BEGIN") || words.first() == QLatin1String("COMMIT")
        || words.first() == QLatin1String("END") || words.first() == QLatin1String("SAVEPOINT")
        || words.first() == QLatin1String("RELEASE") || words.first() == QLatin1String("START");
}

} // namespace hospitaldb
