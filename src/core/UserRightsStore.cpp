// What the user rights window reads and writes.
#include "core/UserRightsStore.h"

#include "core/RightsList.h"
#include "platform/db/Transaction.h"

// Keeps a db::Connection member built from the one given, and every query below runs through it.
UserRightsStore::UserRightsStore(const db::Connection &connection)
    : m_connection(connection)
{ }

QList<UserRightsStore::AccessItem> UserRightsStore::activeItems()
{
    QList<AccessItem> list;
    // Only items with Status 'A' are read. ItemID and Description become the id and description,
    // in recordset order.
    db::Recordset items
        = m_connection.execute(QStringLiteral("Select * From  NUCLEAR..tbNuclearUserSettings Where Status = 'A'"));
    for (; !items.Eof(); items.MoveNext()) {
        list << AccessItem {items.field(QStringLiteral("ItemID")).toString(),
                            items.field(QStringLiteral("Description")).toString()};
    }
    items.Close();
    return list;
}

db::Recordset UserRightsStore::SearchUsers(const QString &departmentCode, const QString &text)
{
    // The procedure gets the department code and the text as given, in that order, and its
    // recordset is handed back open.
    return m_connection.call(QStringLiteral("NUCLEAR..spNuclear_SearchNuclearUsers"), {departmentCode, text});
}

QStringList UserRightsStore::savedRights(const QString &employeeCode)
{
    // The code is trimmed before the lookup, and only the first returned row's EmployeeRights is
    // read.
    db::Recordset saved = m_connection.execute(
        QStringLiteral("SELECT * FROM NUCLEAR..tbNuclearUserRights WHERE EmployeeID = ?"), {employeeCode.trimmed()});
    // No row gives the empty text, which parse turns into no ids.
    const QString rights = saved.Eof() ? QString() : saved.field(QStringLiteral("EmployeeRights")).toString();
    saved.Close();
    return RightsList::parse(rights);
}

void UserRightsStore::save(const QString &employeeCode, const QStringList &rightsIds, const QString &savedBy)
{
    // The rights save and its audit entry share this transaction, which is committed only after
    // both calls return.
    db::Transaction transaction(m_connection);
    m_connection.call(QStringLiteral("NUCLEAR..spNuclear_SaveUserRights"),
                      {employeeCode.trimmed(), RightsList::write(rightsIds), savedBy});
    // The audit text carries the untrimmed code while the saved rights use the trimmed one: " E01
    // " is saved as "E01" but logged as "EmployeeCode: E01 ".
    m_connection.call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"),
                      {savedBy, QStringLiteral("User Rights"),
                       QStringLiteral("SAVE/EDIT USER RIGHTS; EmployeeCode:") + employeeCode});
    transaction.commit();
}
