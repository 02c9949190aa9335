// The prepaid request list's reads.
#include "administration/PrepaidRequests.h"

#include "platform/db/Connection.h"

namespace {

QString text(const db::Recordset &row, const char *field)
{
    // The field name is taken as Latin-1 to look up the column of the current row.
    return row[QLatin1String(field)].toString();
}

// A name part with the separator that goes before it; nothing when the part is null.
QString part(const db::Recordset &row, const char *field, const QString &separator)
{
    // For LastName "DOE", FirstName "JOHN" and a null MiddleName the parts join as "DOE, JOHN". A
    // null LastName makes the name start with ", ".
    const Value value = row[QLatin1String(field)];
    return value.isNull() ? QString() : separator + value.toString();
}

} // namespace

PrepaidRequests::PrepaidRequests(db::Connection &connection)
    : m_connection(connection)
{ }

db::Recordset PrepaidRequests::pending(const QString &revenueId)
{
    // The revenue id goes to the procedure as given, and the recordset is handed back unread.
    return m_connection.call(QStringLiteral("NUCLEAR..sp_Nuclear_PrepaidSearchRequest"), {revenueId});
}

std::optional<PrepaidPatient> PrepaidRequests::patient(const QString &key)
{
    // The key is trimmed before the lookup.
    const db::Recordset row
        = m_connection.call(QStringLiteral("NUCLEAR..sp_Nuclear_GetPrepaidPatientInfo"), {key.trimmed()});
    // A closed recordset or one without a row gives none.
    if (row.State() == 0 || row.Eof()) {
        return std::nullopt;
    }
    // The initialisation is positional, so the order of these texts decides which field of
    // PrepaidPatient each one fills. The last field is the name assembled from its parts.
    return PrepaidPatient {text(row, "IdNum"),
                           text(row, "RefNum"),
                           text(row, "HospNum"),
                           text(row, "Age"),
                           text(row, "Sex"),
                           text(row, "RoomID"),
                           text(row, "RoomClassID"),
                           text(row, "HouseStreet"),
                           text(row, "Barangay"),
                           text(row, "ZipCode"),
                           text(row, "Province"),
                           text(row, "DoctorName"),
                           part(row, "LastName", QString()) + part(row, "FirstName", QStringLiteral(", "))
                               + part(row, "MiddleName", QStringLiteral(" "))};
}
