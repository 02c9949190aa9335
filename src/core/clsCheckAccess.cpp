// The rights check: whether an employee holds an access item, asked before the guarded functions open.
#include "core/clsCheckAccess.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"

#include <stdexcept>

bool clsCheckAccess::WithRights(const QString &EmployeeCode, const QString &RightsID) const
{
    if (!gConnection) {
        throw std::logic_error("The rights check needs the program's database connection.");
    }
    db::Connection &connection = *gConnection;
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
