-- Procedure: Nurse_CheckExamStatus
-- Database: STATION
-- Parameters: IdNum, ItemID, RequestType
-- A ward request for the same patient, item and request type ("PH"/"CS") that is still waiting:
-- neither processed nor cancelled. The latest one, or no row.
SELECT RequestDate, RequestNum, Quantity, UserID
FROM STATION.tbNurseLogBook
WHERE IdNum = trim(:IdNum) AND ItemID = trim(:ItemID) AND RequestType = trim(:RequestType)
  AND ProcessDate IS NULL AND RecordStatus NOT IN ('R', 'X')
ORDER BY RequestDate DESC, LogID DESC
LIMIT 1;
