// The registered out-patient visits.
#include "lookup/RegisteredVisits.h"

// The class keeps its own db::Connection member, built from the one given.
RegisteredVisits::RegisteredVisits(const db::Connection &connection)
    : m_connection(connection)
{ }

db::Recordset RegisteredVisits::find(const QString &currentOnly, const QString &searchKind, const QString &text)
{
    // The three texts are passed unchanged, in this order, as the procedure's arguments.
    return m_connection.call(QStringLiteral("spGlobal_RegisteredOPD"), {currentOnly, searchKind, text});
}
