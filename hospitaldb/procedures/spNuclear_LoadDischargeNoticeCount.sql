-- Procedure: spNuclear_LoadDischargeNoticeCount
-- Database: NUCLEAR
-- Parameters: (none)
-- Columns: recCount INT
-- One row: recCount, the number of the wards' discharge notices the department has not cleared yet.
SELECT COUNT(*) AS recCount
FROM STATION.tbDischargeNotice AS n
WHERE NOT EXISTS (SELECT 1 FROM tbNucDischargeClearance AS c WHERE c.IdNum = n.IdNum);
