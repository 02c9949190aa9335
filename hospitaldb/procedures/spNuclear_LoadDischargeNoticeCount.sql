-- Procedure: spNuclear_LoadDischargeNoticeCount
-- Database: NUCLEAR
-- Parameters: (none)
-- Columns: recCount INT
-- One row: recCount, the number of the wards' discharge notices the department has not cleared yet.
-- Only notices without the department's mark can be waiting, and those are a range of their own index.
SELECT COUNT(*) AS recCount
FROM STATION.tbDischargeNotice AS n
WHERE n.NucCleared = 0
  AND NOT EXISTS (SELECT 1 FROM tbNucDischargeClearance AS c WHERE c.IdNum = n.IdNum);
