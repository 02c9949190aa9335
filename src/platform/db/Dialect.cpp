// Rewrites the program's own T-SQL statements into SQLite's or PostgreSQL's SQL.
#include "platform/db/Dialect.h"

#include "hospitaldb/DataFolder.h"
#include "hospitaldb/PostgresDdl.h"
#include "hospitaldb/PostgresSession.h"
#include "hospitaldb/ScalarFunctions.h"
#include "hospitaldb/ServerSession.h"
#include "hospitaldb/SqlText.h"

#include <QList>
#include <QRegularExpression>

namespace db {

namespace {

using Token = hospitaldb::SqlToken;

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
void rewriteQualifiedNames(QList<Token> &tokens, hospitaldb::EngineKind engine)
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
        const bool postgres = engine == hospitaldb::EngineKind::Postgres;
        QString replacement;
        if (isFunction) {
            // A database's function: installed under a joined name on SQLite, in its schema on a server.
            replacement = postgres ? hospitaldb::PostgresSession::schemaOf(database) + QLatin1Char('.') + name
                                   : hospitaldb::ScalarFunctions::installedName(database, name);
        } else if (hospitaldb::ServerSession::isWorkTable(name)) {
            replacement = (postgres ? QStringLiteral("pg_temp.") : QStringLiteral("temp.")) + name;
        } else if (postgres) {
            replacement = hospitaldb::PostgresSession::schemaOf(database) + QLatin1Char('.') + name;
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

void rewriteFunctionsAndOperators(QList<Token> &tokens, hospitaldb::EngineKind engine)
{
    for (int i = 0; i < tokens.size(); ++i) {
        const bool call = isSymbol(tokens, skipSpace(tokens, i + 1), '(');
        if (call && is(tokens[i], "ISNULL")) {
            tokens[i].text
                = engine == hospitaldb::EngineKind::Postgres ? QStringLiteral("COALESCE") : QStringLiteral("IFNULL");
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

// A quoted number with a decimal point: '0.0', '-12.50'.
bool isQuotedDecimal(const QString &literal)
{
    static const QRegularExpression decimal(QStringLiteral("^'[-+]?[0-9]+\\.[0-9]+'$"));
    return decimal.match(literal).hasMatch();
}

// Whether the token before a position (blanks skipped) ends a comparison: =, <>, <, >, <=, >=, !=.
bool followsComparison(const QList<Token> &tokens, int index)
{
    const int before = skipSpace(tokens, index - 1, -1);
    return isSymbol(tokens, before, '=') || isSymbol(tokens, before, '<') || isSymbol(tokens, before, '>');
}

// PostgreSQL only: main. and temp. → nuclear. and pg_temp.; [name] → "name"; x LIKE p → x COLLATE "C" ILIKE p ESCAPE ''
// (the T-SQL and SQLite LIKE: letters a-z in any case, no escape character, also on a case-insensitive column); a
// quoted decimal compared with a value → the number (T-SQL compares "Amount <> '0.0'" as numbers; PostgreSQL would read
// the text as the column's type, and an amount holds whole millionths).
void rewriteForPostgres(QList<Token> &tokens)
{
    for (int i = 0; i < tokens.size(); ++i) {
        // SQLite's schema names of NUCLEAR and the work tables, as report templates write them.
        if ((is(tokens[i], "main") || is(tokens[i], "temp")) && isSymbol(tokens, i + 1, '.')
            && !isSymbol(tokens, i - 1, '.')) {
            tokens[i].text = is(tokens[i], "main") ? QStringLiteral("nuclear") : QStringLiteral("pg_temp");
            continue;
        }
        if (tokens[i].kind == Token::QuotedName && tokens[i].text.startsWith(QLatin1Char('['))) {
            QString name = tokens[i].text.mid(1, tokens[i].text.size() - 2);
            name.replace(QLatin1Char('"'), QLatin1String("\"\""));
            tokens[i].text = QLatin1Char('"') + name + QLatin1Char('"');
        } else if (tokens[i].kind == Token::Literal && isQuotedDecimal(tokens[i].text)
                   && followsComparison(tokens, i)) {
            tokens[i].text = tokens[i].text.mid(1, tokens[i].text.size() - 2);
        } else if (is(tokens[i], "LIKE")) {
            tokens[i].text = QStringLiteral("ILIKE");
            const int before = skipSpace(tokens, i - 1, -1);
            const int operand = before >= 0 && is(tokens[before], "NOT") ? before : i;
            tokens.insert(operand, Token {Token::Word, QStringLiteral("COLLATE \"C\" ")});
            ++i;
            const int pattern = skipSpace(tokens, i + 1);
            const int after = pattern < 0 ? -1 : skipSpace(tokens, pattern + 1);
            const bool simple
                = pattern >= 0 && (isSymbol(tokens, pattern, '?') || tokens[pattern].kind == Token::Literal);
            if (simple && (after < 0 || !is(tokens[after], "ESCAPE"))) {
                tokens.insert(pattern + 1, Token {Token::Word, QStringLiteral(" ESCAPE ''")});
            }
        }
    }
}

QString rewrite(const QString &statement, hospitaldb::EngineKind engine)
{
    QList<Token> tokens = hospitaldb::tokenizeSql(statement);
    rewriteQualifiedNames(tokens, engine);
    rewriteTop(tokens);
    rewriteFunctionsAndOperators(tokens, engine);
    rewriteDelete(tokens);
    if (engine == hospitaldb::EngineKind::Postgres) {
        rewriteForPostgres(tokens);
    }
    return hospitaldb::joinSql(tokens);
}

} // namespace

QString Dialect::toSqlite(const QString &statement)
{
    return rewrite(statement, hospitaldb::EngineKind::Sqlite);
}

QString Dialect::toPostgres(const QString &statement)
{
    const QString sql = rewrite(statement, hospitaldb::EngineKind::Postgres);
    // Tables a statement creates take the schema files' types.
    return hospitaldb::sqlWrites(sql) && sql.trimmed().startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive)
        ? hospitaldb::postgresDdl(sql).chopped(1)
        : sql;
}

QString Dialect::forEngine(hospitaldb::EngineKind engine, const QString &statement)
{
    return engine == hospitaldb::EngineKind::Postgres ? toPostgres(statement) : toSqlite(statement);
}

QString Dialect::lockedForUpdate(const QString &statement)
{
    // Only a plain read of one table can lock its rows: no join, grouping, aggregate or set operation.
    const QList<Token> tokens = hospitaldb::tokenizeSql(statement);
    const int first = skipSpace(tokens, 0);
    if (first < 0 || !is(tokens[first], "SELECT")) {
        return statement;
    }
    for (int i = 0; i < tokens.size(); ++i) {
        for (const char *word : {"JOIN", "GROUP", "DISTINCT", "UNION", "INTERSECT", "EXCEPT", "COUNT", "SUM", "MIN",
                                 "MAX", "AVG", "FOR", "WITH"}) {
            if (is(tokens[i], word)) {
                return statement;
            }
        }
    }
    bool fromSeen = false;
    int depth = 0;
    for (int i = 0; i < tokens.size(); ++i) {
        depth += isSymbol(tokens, i, '(') ? 1 : isSymbol(tokens, i, ')') ? -1 : 0;
        if (depth == 0 && is(tokens[i], "FROM")) {
            fromSeen = true;
        } else if (depth == 0 && fromSeen && isSymbol(tokens, i, ',')) {
            return statement; // two tables
        }
    }
    if (!fromSeen) {
        return statement;
    }
    QString text = statement.trimmed();
    while (text.endsWith(QLatin1Char(';'))) {
        text.chop(1);
    }
    return text + QStringLiteral(" FOR UPDATE");
}

} // namespace db
