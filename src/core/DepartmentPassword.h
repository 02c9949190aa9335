// The department password that guards the maintenance functions: checked against its stored hash.
#pragma once

#include "platform/db/Connection.h"

#include <QString>

class DepartmentPassword
{
public:
    explicit DepartmentPassword(const db::Connection &connection);

    // Whether the typed text is the department password: the hospital record's stored hash of the
    // exact text. An empty stored value grants nothing.
    bool verify(const QString &typed);

private:
    db::Connection m_connection;
};
