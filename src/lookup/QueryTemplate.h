// A picker's query template ("spGlobal_CashPatient '#2','#3'"): a procedure call whose quoted
// values hold placeholders, filled in and sent with every value bound.
#pragma once

#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <utility>

namespace db {
class Connection;
class Recordset;
} // namespace db

class QueryTemplate
{
public:
    // Placeholder and the text it stands for, replaced in the order given.
    using Substitutions = QList<std::pair<QString, QString>>;

    // Reads "name 'v1','v2', 'v3'": the procedure name, then single-quoted values (a doubled quote
    // inside one is a quote) or bare numbers, separated by commas with optional blanks. A template
    // that is not of this form has no procedure (isValid() false).
    explicit QueryTemplate(const QString &text = QString());

    bool isValid() const { return !m_procedure.isEmpty(); }
    QString procedure() const { return m_procedure; }

    // The values with every placeholder replaced, each placeholder in turn through the template's
    // own text: a substituted text is never searched for further placeholders, so what the user
    // typed reaches the procedure exactly as typed.
    QList<Value> values(const Substitutions &substitutions) const;
    // The template's text with the placeholders replaced in the same way, as the call reads.
    QString text(const Substitutions &substitutions) const;
    // Calls the procedure with those values; a template that is no procedure call throws db::DbError
    // (ItemNotFound) naming `what` the query is for.
    db::Recordset run(db::Connection &connection, const Substitutions &substitutions, const QString &what) const;

private:
    static QString substitute(const QString &templateText, const Substitutions &substitutions);

    QString m_text;
    QString m_procedure;
    QList<QString> m_values;
};
