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

// A statement text worked out: its parameters numbered, what it does, the spelling of its words.
// Throws EngineError when it is not exactly one statement.
std::shared_ptr<StatementText> worked(const QString &sql)
{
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
    return text;
}

} // namespace

std::shared_ptr<const StatementText> StatementCache::text(const QString &sql)
{
    // A string that owns its characters, passed again: the same text, found without hashing it.
    const bool owned = sql.data_ptr().isMutable(); // not a literal's or raw characters
    if (owned) {
        const auto same = m_byCharacters.constFind(sql.constData());
        if (same != m_byCharacters.constEnd() && (*same)->m_lastAsked.size() == sql.size()) {
            (*same)->m_used = ++m_uses;
            return (*same)->shared_from_this();
        }
    }
    std::shared_ptr<StatementText> &known = m_texts[sql];
    if (!known) {
        try {
            known = worked(sql);
        } catch (...) {
            m_texts.remove(sql);
            throw;
        }
        known->m_kept = true;
    }
    StatementText *text = known.get();
    text->m_used = ++m_uses;
    if (owned) {
        if (!text->m_lastAsked.isNull()) {
            m_byCharacters.remove(text->m_lastAsked.constData());
        }
        text->m_lastAsked = sql;
        m_byCharacters.insert(sql.constData(), text);
    }
    std::shared_ptr<const StatementText> answer = known;
    if (m_texts.size() > CachedStatements) {
        dropOldest();
    }
    return answer;
}

void StatementCache::dropOldest()
{
    auto oldest = m_texts.begin();
    for (auto entry = m_texts.begin(); entry != m_texts.end(); ++entry) {
        if ((*entry)->m_used < (*oldest)->m_used) {
            oldest = entry;
        }
    }
    StatementText &text = **oldest;
    for (const PreparedForm &form : std::as_const(text.m_prepared)) {
        m_unused << form.name;
    }
    text.m_prepared.clear();
    text.m_kept = false;
    if (!text.m_lastAsked.isNull()) {
        m_byCharacters.remove(text.m_lastAsked.constData());
        text.m_lastAsked = QString();
    }
    m_texts.erase(oldest);
}

PreparedForm *StatementText::preparedFor(const QList<unsigned int> &types) const
{
    for (PreparedForm &form : m_prepared) {
        if (form.types == types) {
            return &form;
        }
    }
    return nullptr;
}

QByteArray StatementCache::preparedName(const StatementText &text, const Types &types) const
{
    const PreparedForm *form = text.preparedFor(types);
    return form ? form->name : QByteArray();
}

QByteArray StatementCache::newName()
{
    return "vintrel_" + QByteArray::number(++m_prepareCount);
}

void StatementCache::keep(const StatementText &text, const Types &types, const QByteArray &name)
{
    if (!text.m_kept) {
        // Dropped while a statement of it was still open: kept again, so its prepared statement is freed
        // when it goes for good.
        std::shared_ptr<StatementText> &kept = m_texts[text.text];
        if (kept && kept.get() != &text) {
            // Another text of the same words was worked out since: this one is kept under no name.
            m_unused << name;
            return;
        }
        kept = std::const_pointer_cast<StatementText>(text.shared_from_this());
        text.m_kept = true;
        text.m_used = ++m_uses;
        if (m_texts.size() > CachedStatements) {
            dropOldest(); // never this text, the one used last
        }
    }
    text.m_prepared.push_back(PreparedForm {types, name, std::nullopt, {}, std::nullopt});
}

void StatementCache::forget(const StatementText &text, const Types &types, bool stillOnServer)
{
    for (auto form = text.m_prepared.begin(); form != text.m_prepared.end(); ++form) {
        if (form->types == types) {
            if (stillOnServer) {
                m_unused << form->name;
            }
            text.m_prepared.erase(form);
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
    for (const std::shared_ptr<StatementText> &text : std::as_const(m_texts)) {
        text->m_prepared.clear();
    }
    m_unused.clear();
}

} // namespace postgres
} // namespace hospitaldb
