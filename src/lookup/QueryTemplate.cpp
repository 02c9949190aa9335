// A picker's query template: reading the call form and filling its placeholders.
#include "lookup/QueryTemplate.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>

QueryTemplate::QueryTemplate(const QString &text)
    : m_text(text)
{
    // The patterns are static, so they compile once. \G anchors a match at the offset given, so
    // each value or comma must start exactly where the previous match ended. A quoted value fills
    // group 1 and a bare token fills group 2.
    static const QRegularExpression name(QStringLiteral("^\\s*([A-Za-z_][\\w.]*)"));
    static const QRegularExpression value(QStringLiteral("\\G\\s*(?:'((?:[^']|'')*)'|([-+\\w.]+))\\s*"));
    static const QRegularExpression comma(QStringLiteral("\\G,"));

    const QRegularExpressionMatch nameMatch = name.match(text);
    if (!nameMatch.hasMatch()) {
        return;
    }
    QList<QString> values;
    qsizetype at = nameMatch.capturedEnd();
    // A name with nothing after it is still a valid call, one with no values.
    if (!text.mid(at).trimmed().isEmpty()) {
        for (;;) {
            const QRegularExpressionMatch valueMatch = value.match(text, at);
            if (!valueMatch.hasMatch()) {
                // Every early return leaves m_procedure empty, so an unreadable template stays
                // invalid.
                return;
            }
            // For example, 'O''Neil' yields O'Neil, and a bare 12 stays 12.
            values << (valueMatch.capturedStart(1) >= 0
                           ? valueMatch.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"))
                           : valueMatch.captured(2));
            at = valueMatch.capturedEnd();
            // The value pattern also takes trailing blanks, so reaching the end here means the
            // list ended right after a value. A trailing comma makes the next value match fail,
            // and the template stays invalid.
            if (at == text.size()) {
                break;
            }
            const QRegularExpressionMatch commaMatch = comma.match(text, at);
            if (!commaMatch.hasMatch()) {
                return;
            }
            at = commaMatch.capturedEnd();
        }
    }
    m_procedure = nameMatch.captured(1);
    m_values = values;
}

QList<Value> QueryTemplate::values(const Substitutions &substitutions) const
{
    QList<Value> filled;
    for (const QString &value : m_values) {
        filled << Value(substitute(value, substitutions));
    }
    return filled;
}

QString QueryTemplate::text(const Substitutions &substitutions) const
{
    return substitute(m_text, substitutions);
}

QString QueryTemplate::substitute(const QString &templateText, const Substitutions &substitutions)
{
    // One pass over the template: at each position the first placeholder (in the given order) that
    // stands there is replaced; inserted texts are not read again.
    QString result;
    qsizetype at = 0;
    // The first placeholder in the list's order wins. With ("#1","X") listed before ("#10","Y"),
    // "#10" becomes "X0". With ("#3","#2") and ("#2","Z"), "'#3'" becomes "'#2'", since inserted
    // text is not scanned again.
    while (at < templateText.size()) {
        bool replaced = false;
        for (const auto &[placeholder, replacement] : substitutions) {
            // An empty placeholder is skipped, because it would match at every position without
            // moving at forward.
            if (!placeholder.isEmpty() && templateText.mid(at, placeholder.size()) == placeholder) {
                result += replacement;
                at += placeholder.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            result += templateText[at++];
        }
    }
    return result;
}

db::Recordset QueryTemplate::run(db::Connection &connection, const Substitutions &substitutions,
                                 const QString &what) const
{
    // The check comes before the call, so an invalid template never reaches the connection.
    if (!isValid()) {
        throw db::DbError(db::DbError::ItemNotFound,
                          QStringLiteral("The %1 query is not a procedure call: %2").arg(what, m_text));
    }
    return connection.call(m_procedure, values(substitutions));
}
