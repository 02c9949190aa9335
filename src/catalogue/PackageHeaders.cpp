// The department's package headers.
#include "catalogue/PackageHeaders.h"

PackageHeaders::PackageHeaders(const db::Connection &connection)
    : m_connection(connection)
{ }

db::Recordset PackageHeaders::list()
{
    // The same search procedure serves both list and find, told apart by its first argument; the
    // list sends an empty code.
    return m_connection.call(QStringLiteral("Nuclear..Help_SearchNucPackage"), {QStringLiteral("3"), QString()});
}

std::optional<PackageHeader> PackageHeaders::find(const QString &code)
{
    db::Recordset row
        = m_connection.call(QStringLiteral("Nuclear..Help_SearchNucPackage"), {QStringLiteral("1"), code.trimmed()});
    // A recordset whose State is 0, or one without a row, gives nullopt.
    if (row.State() == 0 || row.Eof()) {
        return std::nullopt;
    }
    return PackageHeader {row[QStringLiteral("Code")].toString(), row[QStringLiteral("Description")].toString(),
                          row[QStringLiteral("Status")].toBool()};
}

void PackageHeaders::save(const QString &code, const QString &description, bool active)
{
    // Active goes as the text "1" or "0"; whether a row is added or changed is left to the
    // procedure.
    m_connection.call(
        QStringLiteral("Nuclear..sp_Nuclear_Insert_Update_Package"),
        {code.trimmed(), description.trimmed(), QString(active ? QStringLiteral("1") : QStringLiteral("0"))});
}
