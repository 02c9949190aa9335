// The rights check: whether an employee holds an access item, asked before the guarded functions open.
#include "core/clsCheckAccess.h"

#include "platform/db/Connection.h"

#include <stdexcept>

clsCheckAccess::clsCheckAccess(std::shared_ptr<db::Connection> connection)
    : m_connection(std::move(connection))
{ }

void clsCheckAccess::setConnection(std::shared_ptr<db::Connection> connection)
{
    m_connection = std::move(connection);
}

bool clsCheckAccess::WithRights(const QString &EmployeeCode, const QString &RightsID) const
{
    if (!m_connection) {
        throw std::logic_error("The rights check has no database connection.");
    }
    db::Connection &connection = *m_connection;
    connection.call(QStringLiteral("NUCLEAR..spNuclear_GetSavedUserRights"), {EmployeeCode});
    // The work table is this connection's own, so it holds only the rows the call above left.
    db::Recordset rights = connection.execute(
        QStringLiteral("SELECT * FROM NUCLEAR..tbNuclearDumpUserRights WHERE RightsID = ? "), {RightsID.trimmed()});
    const bool held = rights.RecordCount() > 0;
    rights.Close();
    return held;
}

clsCheckAccess &gCheckAccess()
{
    static clsCheckAccess instance;
    return instance;
}
