// The registered out-patient visits the registered-visit picker lists.
#pragma once

#include "platform/db/Connection.h"

#include <QString>

class RegisteredVisits
{
public:
    explicit RegisteredVisits(const db::Connection &connection);

    // The visits found by a search kind ("0" last name, "1" registration number, ...) and its text,
    // the current ones only when currentOnly is "1": number, names and visit date.
    db::Recordset find(const QString &currentOnly, const QString &searchKind, const QString &text);

private:
    db::Connection m_connection;
};
