-- Procedure: spNuclear_GetSavedUserRights
-- Database: NUCLEAR
-- Parameters: EmployeeCode TEXT
-- Refills this connection's work table tbNuclearDumpUserRights with one row per active access
-- item the employee's saved rights list ("|id|id...") names. The work table is a TEMP table, so
-- two workstations checking rights at the same moment never read each other's rows.
DELETE FROM tbNuclearDumpUserRights;

WITH RECURSIVE
    saved(list) AS (
        SELECT COALESCE(EmployeeRights, '') FROM tbNuclearUserRights WHERE EmployeeID = trim(:EmployeeCode)
    ),
    split(id, rest) AS (
        SELECT NULL, substr(list, instr(list, '|') + 1) FROM saved WHERE instr(list, '|') > 0
        UNION ALL
        SELECT trim(CASE WHEN instr(rest, '|') > 0 THEN substr(rest, 1, instr(rest, '|') - 1) ELSE rest END),
               CASE WHEN instr(rest, '|') > 0 THEN substr(rest, instr(rest, '|') + 1) END
        FROM split
        WHERE rest IS NOT NULL
    )
INSERT INTO tbNuclearDumpUserRights (EmployeeID, RightsID)
SELECT DISTINCT :EmployeeCode, item.ItemID
FROM split
JOIN tbNuclearUserSettings AS item ON item.ItemID = split.id AND item.Status = 'A'
WHERE split.id <> '';
