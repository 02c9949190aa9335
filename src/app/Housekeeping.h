// What the main window tidies when it opens: request lines revoked before today.
#pragma once

namespace db {
class Connection;
}

class Housekeeping
{
public:
    // Deletes the revoked request lines older than today (sp_Nuclear_DeleteRevokedData).
    static void deleteRevokedData(db::Connection &connection);
};
