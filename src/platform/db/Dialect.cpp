// Rewrites the program's own T-SQL statements into SQLite.
#include "platform/db/Dialect.h"

#include "hospitaldb/DataFolder.h"
#include "hospitaldb/ScalarFunctions.h"
#include "hospitaldb/ServerSession.h"

#include <QList>

namespace db {

namespace {

struct Token
{
    enum Kind { Space, Word, Literal, QuotedName, Symbol };
    Kind kind;
    QString text;
};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#')
        || c == QLatin1Char('$');
}

// Splits a statement into words, quoted texts, quoted names, blanks and single symbols.
QList<Token> tokenize(const QString &sql)
{
    QList<Token> tokens;
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        const QChar c = sql[i];
        int end = i + 1;
        Token::Kind kind = Token::Symbol;
        if (c.isSpace()) {
            kind = Token::Space;
            while (end < n && sql[end].isSpace()) {
                ++end;
            }
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            kind = c == QLatin1Char('\'') ? Token::Literal : Token::QuotedName;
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
            kind = Token::Space;
            while (end < n && sql[end] != QLatin1Char('\n')) {
                ++end;
            }
        } else if (isWordChar(c)) {
            kind = Token::Word;
            while (end < n && isWordChar(sql[end])) {
                ++end;
            }
        }
        tokens.append(Token {kind, sql.mid(i, end - i)});
        i = end;
    }
    return tokens;
}

bool is(const Token &token, const char *word)
{
    return token.kind == Token::Word && token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isSymbol(const QList<Token> &tokens, int index, char symbol)
{
    return index >= 0 && index < tokens.size() && tokens[index].kind == Token::Symbol
        && tokens[index].text == QLatin1Char(symbol);
}

// The index of the next (or previous, step -1) token that is not blank; -1 when none.
int skipSpace(const QList<Token> &tokens, int index, int step = 1)
{
    while (index >= 0 && index < tokens.size() && tokens[index].kind == Token::Space) {
        index += step;
    }
    return index >= 0 && index < tokens.size() ? index : -1;
}

QString databaseName(const QString &word)
{
    for (const QString &name : hospitaldb::databaseNames()) {
        if (name.compare(word, Qt::CaseInsensitive) == 0) {
            return name;
        }
    }
    return QString();
}

// DB.DBO.fn( → the function installed for that database; DB..name and DB.DBO.name → its schema.
void rewriteQualifiedNames(QList<Token> &tokens)
{
    for (int i = 0; i + 3 < tokens.size(); ++i) {
        const QString database = tokens[i].kind == Token::Word ? databaseName(tokens[i].text) : QString();
        if (database.isEmpty() || !isSymbol(tokens, i + 1, '.')) {
            continue;
        }
        const bool twoDots = isSymbol(tokens, i + 2, '.') && tokens[i + 3].kind == Token::Word;
        const bool owner = tokens[i + 2].kind == Token::Word && isSymbol(tokens, i + 3, '.') && i + 4 < tokens.size()
            && tokens[i + 4].kind == Token::Word;
        if (!twoDots && !owner) {
            continue;
        }
        const int nameIndex = twoDots ? i + 3 : i + 4;
        const QString name = tokens[nameIndex].text;
        // Only the three-part form names a function; "DB..name (" is a table and its column list.
        const bool isFunction = owner && isSymbol(tokens, skipSpace(tokens, nameIndex + 1), '(');
        QString replacement;
        if (isFunction) {
            replacement = hospitaldb::ScalarFunctions::installedName(database, name);
        } else if (hospitaldb::ServerSession::isWorkTable(name)) {
            replacement = QStringLiteral("temp.") + name;
        } else if (database == hospitaldb::databaseNames().first()) {
            replacement = QStringLiteral("main.") + name;
        } else {
            replacement = database + QLatin1Char('.') + name;
        }
        tokens[i] = Token {Token::Word, replacement};
        tokens.erase(tokens.begin() + i + 1, tokens.begin() + nameIndex + 1);
    }
}

// SELECT [DISTINCT] TOP n ... → SELECT [DISTINCT] ... LIMIT n, for the outermost SELECT.
void rewriteTop(QList<Token> &tokens)
{
    int depth = 0;
    for (int i = 0; i < tokens.size(); ++i) {
        if (isSymbol(tokens, i, '(')) {
            ++depth;
        } else if (isSymbol(tokens, i, ')')) {
            --depth;
        }
        if (depth != 0 || !is(tokens[i], "SELECT")) {
            continue;
        }
        int top = skipSpace(tokens, i + 1);
        if (top >= 0 && (is(tokens[top], "DISTINCT") || is(tokens[top], "ALL"))) {
            top = skipSpace(tokens, top + 1);
        }
        if (top < 0 || !is(tokens[top], "TOP")) {
            return;
        }
        int count = skipSpace(tokens, top + 1);
        const bool bracketed = isSymbol(tokens, count, '(');
        if (bracketed) {
            count = skipSpace(tokens, count + 1);
        }
        if (count < 0 || tokens[count].kind != Token::Word) {
            return;
        }
        int last = count;
        if (bracketed) {
            last = skipSpace(tokens, count + 1);
            if (!isSymbol(tokens, last, ')')) {
                return;
            }
        }
        const QString limit = tokens[count].text;
        const int afterTop = skipSpace(tokens, last + 1);
        tokens.erase(tokens.begin() + top, tokens.begin() + (afterTop < 0 ? last + 1 : afterTop));
        int end = int(tokens.size());
        while (end > 0 && (tokens[end - 1].kind == Token::Space || isSymbol(tokens, end - 1, ';'))) {
            --end;
        }
        tokens.insert(end, Token {Token::Word, QStringLiteral(" LIMIT ") + limit});
        return;
    }
}

void rewriteFunctionsAndOperators(QList<Token> &tokens)
{
    for (int i = 0; i < tokens.size(); ++i) {
        const bool call = isSymbol(tokens, skipSpace(tokens, i + 1), '(');
        if (call && is(tokens[i], "ISNULL")) {
            tokens[i].text = QStringLiteral("IFNULL");
        } else if (call && is(tokens[i], "GETDATE")) {
            tokens[i].text = QStringLiteral("getdate");
        } else if (isSymbol(tokens, i, '+')) {
            // T-SQL joins texts with +; SQLite's + only adds numbers.
            const int before = skipSpace(tokens, i - 1, -1);
            const int after = skipSpace(tokens, i + 1);
            if ((before >= 0 && tokens[before].kind == Token::Literal)
                || (after >= 0 && tokens[after].kind == Token::Literal)) {
                tokens[i].text = QStringLiteral("||");
            }
        }
    }
}

// DELETE table → DELETE FROM table.
void rewriteDelete(QList<Token> &tokens)
{
    const int first = skipSpace(tokens, 0);
    if (first < 0 || !is(tokens[first], "DELETE")) {
        return;
    }
    const int next = skipSpace(tokens, first + 1);
    if (next >= 0 && !is(tokens[next], "FROM") && tokens[next].kind != Token::Symbol) {
        tokens.insert(next, Token {Token::Word, QStringLiteral("FROM ")});
    }
}

} // namespace

QString Dialect::toSqlite(const QString &statement)
{
    QList<Token> tokens = tokenize(statement);
    rewriteQualifiedNames(tokens);
    rewriteTop(tokens);
    rewriteFunctionsAndOperators(tokens);
    rewriteDelete(tokens);
    QString sql;
    for (const Token &token : std::as_const(tokens)) {
        sql += token.text;
    }
    return sql;
}

} // namespace db
