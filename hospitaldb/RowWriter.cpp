// Writes a changed or added result row back to its base table, optimistically.
#include "hospitaldb/RowWriter.h"

#include "hospitaldb/EngineError.h"
#include "hospitaldb/ServerSession.h"

namespace hospitaldb {

namespace {

const QString Savepoint = QStringLiteral("row_write");

[[noreturn]] void notUpdatable()
{
    throw EngineError(EngineError::NotAllowed,
                      QStringLiteral("The rows cannot be updated: they do not come from one table."));
}

// Runs one statement atomically; `check` may throw to undo it.
template<class Check> void writeAtomically(ServerSession &session, Statement &statement, Check check)
{
    // Stepping to the end runs the UPDATE; `check` then reads its changed-row count. If `check`
    // throws, `commit()` is never reached, and the header promises that nothing is written in that
    // case.
    AtomicScope scope(session, Savepoint, Writes::Shared);
    while (statement.step()) { }
    check();
    statement.reset();
    scope.commit();
}

} // namespace

UpdateTarget RowWriter::targetOf(const ResultSet &result)
{
    // A write-back finds its row by the fields as they were stored.
    if (!result.keepsStoredForms()) {
        return UpdateTarget();
    }
    // A target the procedure declared wins over one inferred from the columns. Without stored
    // forms there is nothing to match the row against, so the earlier check gives an invalid
    // target.
    if (result.updateTarget().isValid()) {
        return result.updateTarget();
    }
    return result.singleSourceTable();
}

bool RowWriter::isBaseColumn(const ResultSet &result, int column)
{
    // The target is worked out again on every call, so `update`'s loop below works it out once per
    // column.
    const UpdateTarget target = targetOf(result);
    const ResultColumn &info = result.columns()[column];
    return target.isValid() && !info.origin.isEmpty() && info.table.compare(target.table, Qt::CaseInsensitive) == 0
        && info.database.compare(target.database, Qt::CaseInsensitive) == 0;
}

void RowWriter::update(ServerSession &session, ResultSet &result, int row, const QMap<int, QVariant> &changes)
{
    const UpdateTarget target = targetOf(result);
    if (!target.isValid()) {
        notUpdatable();
    }
    QStringList assignments;
    QStringList criteria;
    QList<QVariant> values;
    // Assignments and their values come first, in the map's column order, so the SET placeholders
    // precede the WHERE ones in `values`.
    for (auto change = changes.constBegin(); change != changes.constEnd(); ++change) {
        assignments << session.quotedName(result.columns()[change.key()].origin) + QStringLiteral(" = ?");
        values << change.value();
    }
    QStringList keyFound;
    // Every base column read becomes a criterion, not just the key. IS NOT DISTINCT FROM lets a
    // null that was read match a null that is stored. Example: a base column A plus an expression
    // column, with changes {0: x}, gives "SET A = ? WHERE A IS NOT DISTINCT FROM ?", bound [x,
    // oldA].
    for (int column = 0; column < result.columns().size(); ++column) {
        if (!isBaseColumn(result, column)) {
            continue;
        }
        const QString &origin = result.columns()[column].origin;
        criteria << session.quotedName(origin) + QStringLiteral(" IS NOT DISTINCT FROM ?");
        values << result.stored(row, column);
        if (target.key.contains(origin, Qt::CaseInsensitive)) {
            keyFound << origin;
        }
    }
    // This check comes before the empty-changes return, so a missing key column throws even when
    // nothing would be written.
    for (const QString &key : target.key) {
        if (!keyFound.contains(key, Qt::CaseInsensitive)) {
            throw EngineError(EngineError::NoKeyForUpdate,
                              QStringLiteral("The rows lack the key column %1 of %2.").arg(key, target.table));
        }
    }
    // With no changes, no statement is prepared and nothing is written.
    if (assignments.isEmpty()) {
        return;
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(session.qualifiedTable(target.database, target.table),
                                 assignments.join(QLatin1String(", ")), criteria.join(QLatin1String(" AND ")));
    const std::unique_ptr<Statement> statement = session.prepare(sql);
    // Bind positions start at 1.
    for (int i = 0; i < values.size(); ++i) {
        statement->bind(i + 1, values[i]);
    }
    // Zero changed rows means the row was altered or deleted since it was read. More than one
    // means the criteria did not single out a row. Both throw inside the scope.
    writeAtomically(session, *statement, [&statement] {
        const qint64 changed = statement->changedRows();
        if (changed == 0) {
            throw EngineError(EngineError::RowChanged,
                              QStringLiteral("Row cannot be located for updating. Some values "
                                             "may have been changed since it was last read."));
        }
        if (changed > 1) {
            throw EngineError(EngineError::NoKeyForUpdate,
                              QStringLiteral("Insufficient key column information for updating or refreshing."));
        }
    });
    // The stored forms are updated only after commit, so a later write-back of this row matches
    // what the table now holds.
    for (auto change = changes.constBegin(); change != changes.constEnd(); ++change) {
        result.setStored(row, change.key(), change.value());
    }
}

} // namespace hospitaldb
