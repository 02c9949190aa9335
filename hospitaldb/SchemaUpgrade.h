// Bringing the databases of a data folder or server made by an earlier version up to this version's schema.
#pragma once

namespace hospitaldb {

class ServerSession;

// Makes every schema change this version needs that the session's databases lack, adapting the rows
// already there; a database that has them all is left as it is, at the cost of one catalogue look-up per
// change (none on SQLite for a change only PostgreSQL needs). A change is made by the first session that
// finds it missing, in one transaction that holds the write lock (SQLite) or a lock of its own
// (PostgreSQL), so workstations opening at once make it once. When the databases cannot be changed now
// (read-only, a role without the right, a lock held too long) nothing is changed and the session opens
// as before: what needs the change fails with a message, and the next session tries again. Throws
// EngineError for any other failure.
void upgradeSchema(ServerSession &session);

} // namespace hospitaldb
