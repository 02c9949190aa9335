// The program's access items (what a user right names): listing them and adding or changing one.
#pragma once

#include "platform/db/Connection.h"

#include <QString>

class ProgramSettings
{
public:
    explicit ProgramSettings(const db::Connection &connection);

    // The access items whose description matches the text (trimmed): code, description, status.
    db::Recordset search(const QString &text);
    // Changes the item of a numeric code; any other code ("(NEW)", empty) adds an item.
    void save(const QString &code, const QString &description, bool active);

private:
    db::Connection m_connection;
};
