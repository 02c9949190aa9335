// What the user rights window reads and writes: the active access items, the department's users, an
// employee's saved rights, and saving them with their audit entry.
#pragma once

#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>

class UserRightsStore
{
public:
    // An access item a right can name.
    struct AccessItem
    {
        QString id;
        QString description;
    };

    explicit UserRightsStore(const db::Connection &connection);

    // The active access items, in their stored order.
    QList<AccessItem> activeItems();
    // The users of a department found by an employee code or name text: code, name, position.
    db::Recordset SearchUsers(const QString &departmentCode, const QString &text);
    // The ids of an employee's saved rights (the code without surrounding blanks); none when nothing is saved.
    QStringList savedRights(const QString &employeeCode);
    // Saves an employee's rights and the audit entry naming the employee, both or neither.
    void save(const QString &employeeCode, const QStringList &rightsIds, const QString &savedBy);

private:
    db::Connection m_connection;
};
