// Statement texts worked out once (parameters numbered, what the statement does) and kept with the
// server's prepared statements for them.
#include "hospitaldb/internal/PostgresStatements.h"

#include "hospitaldb/EngineError.h"
#include "hospitaldb/PostgresSession.h"
#include "hospitaldb/SqlText.h"

namespace hospitaldb {

QByteArray numberedParameters(const QString &sql, QStringList &names)
{
    QList<SqlToken> tokens = tokenizeSql(sql);
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens[i].isSymbol('?')) {
            names << QString();
            tokens[i].text = QLatin1Char('$') + QString::number(names.size());
            continue;
        }
        // ":Name", not a cast ("::") and not a time ("10:30").
        const bool named = tokens[i].isSymbol(':') && i + 1 < tokens.size() && tokens[i + 1].kind == SqlToken::Word
            && !(i > 0 && tokens[i - 1].isSymbol(':')) && !tokens[i + 1].text[0].isDigit();
        if (!named) {
            continue;
        }
        const QString name = tokens[i + 1].text;
        qsizetype position = -1;
        for (qsizetype k = 0; k < names.size(); ++k) {
            if (!names[k].isEmpty() && names[k].compare(name, Qt::CaseInsensitive) == 0) {
                position = k;
            }
        }
        if (position < 0) {
            names << name;
            position = names.size() - 1;
        }
        tokens[i].text = QLatin1Char('$') + QString::number(position + 1);
        tokens.removeAt(i + 1);
    }
    return joinSql(tokens).toUtf8();
}

namespace postgres {

namespace {

// Whether a statement is an INSERT, UPDATE or DELETE without RETURNING: one that answers no rows.
bool answersNoRows(const QList<SqlToken> &tokens)
{
    bool first = true;
    bool writes = false;
    for (const SqlToken &token : tokens) {
        if (token.kind != SqlToken::Word) {
            continue;
        }
        if (first) {
            writes = token.isWord("INSERT") || token.isWord("UPDATE") || token.isWord("DELETE");
            first = false;
        } else if (token.isWord("RETURNING")) {
            return false;
        }
    }
    return writes;
}

// For a read for update of a whole table (SELECT … FROM table FOR UPDATE, no WHERE: a counter row), the
// table's name as the statement writes it; empty for any other statement.
QByteArray wholeTableLockedForUpdate(const QList<SqlToken> &tokens)
{
    QList<SqlToken> words;
    for (const SqlToken &token : tokens) {
        if (token.kind != SqlToken::Space) {
            words.append(token);
        }
    }
    const qsizetype count = words.size();
    if (count < 6 || !words[0].isWord("SELECT") || !words[count - 2].isWord("FOR")
        || !words[count - 1].isWord("UPDATE")) {
        return {};
    }
    qsizetype from = -1;
    int depth = 0;
    for (qsizetype i = 1; i < count - 2; ++i) {
        depth += words[i].isSymbol('(') ? 1 : words[i].isSymbol(')') ? -1 : 0;
        if (depth == 0 && words[i].isWord("FROM")) {
            from = i;
            break;
        }
    }
    // The table: a name, or names joined by dots; anything else (an alias, a WHERE) is not a whole table.
    QString table;
    for (qsizetype i = from + 1; from > 0 && i < count - 2; ++i) {
        const bool name = words[i].kind == SqlToken::Word || words[i].kind == SqlToken::QuotedName;
        if ((i - from) % 2 == 1 ? !name : !words[i].isSymbol('.')) {
            return {};
        }
        table += words[i].text;
    }
    if (from < 0 || (count - 2 - from) % 2 != 0) {
        return {};
    }
    return table.toUtf8();
}

} // namespace

std::shared_ptr<const StatementText> StatementCache::text(const QString &sql)
{
    const auto known = m_texts.find(sql);
    if (known != m_texts.end()) {
        known->used = ++m_uses;
        return known->text;
    }
    if (splitSqlStatements(sql).size() != 1) {
        throw EngineError(EngineError::NotAllowed,
                          QStringLiteral("Exactly one statement is prepared at a time: %1").arg(sql));
    }
    const QList<SqlToken> tokens = tokenizeSql(sql);
    auto text = std::make_shared<StatementText>();
    text->text = sql;
    text->sql = numberedParameters(sql, text->names);
    text->readOnly = !sqlWrites(sql);
    text->transactionControl = sqlIsTransactionControl(sql);
    text->answersNoRows = answersNoRows(tokens);
    text->locksWholeTable = wholeTableLockedForUpdate(tokens);
    for (const SqlToken &token : tokens) {
        if (token.kind == SqlToken::Word) {
            text->spellings.insert(token.text.toLower(), token.text);
        }
    }
    if (m_texts.size() >= CachedStatements) {
        auto oldest = m_texts.begin();
        for (auto entry = m_texts.begin(); entry != m_texts.end(); ++entry) {
            if (entry->used < oldest->used) {
                oldest = entry;
            }
        }
        for (const auto &prepared : std::as_const(oldest->prepared)) {
            m_unused << prepared.second;
        }
        m_texts.erase(oldest);
    }
    m_texts.insert(sql, CachedText {text, {}, ++m_uses});
    return text;
}

QByteArray StatementCache::preparedName(const StatementText &text, const Types &types) const
{
    const auto cached = m_texts.constFind(text.text);
    if (cached == m_texts.constEnd()) {
        return {};
    }
    for (const auto &prepared : cached->prepared) {
        if (prepared.first == types) {
            return prepared.second;
        }
    }
    return {};
}

QByteArray StatementCache::newName()
{
    return "vintrel_" + QByteArray::number(++m_prepareCount);
}

void StatementCache::keep(const StatementText &text, const Types &types, const QByteArray &name)
{
    auto cached = m_texts.find(text.text);
    if (cached == m_texts.end()) {
        cached = m_texts.insert(text.text, CachedText {std::make_shared<StatementText>(text), {}, ++m_uses});
    }
    cached->prepared.append({types, name});
}

void StatementCache::forget(const QString &text, const Types &types, bool stillOnServer)
{
    const auto cached = m_texts.find(text);
    if (cached == m_texts.end()) {
        return;
    }
    for (qsizetype i = 0; i < cached->prepared.size(); ++i) {
        if (cached->prepared[i].first == types) {
            if (stillOnServer) {
                m_unused << cached->prepared[i].second;
            }
            cached->prepared.removeAt(i);
            return;
        }
    }
}

QByteArray StatementCache::takeUnused()
{
    QByteArray statements;
    for (const QByteArray &name : std::as_const(m_unused)) {
        statements += "DEALLOCATE " + name + ";";
    }
    m_unused.clear();
    return statements;
}

void StatementCache::forgetServer()
{
    for (CachedText &cached : m_texts) {
        cached.prepared.clear();
    }
    m_unused.clear();
}

} // namespace postgres
} // namespace hospitaldb
