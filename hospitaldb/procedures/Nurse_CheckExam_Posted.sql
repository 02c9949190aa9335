-- Procedure: Nurse_CheckExam_Posted
-- Database: STATION
-- Parameters: IdNum, ItemID, RequestType
-- A ward request for the same patient, item and request type ("PH"/"CS") processed on the server's
-- current day and not cancelled. The latest one, or no row.
SELECT ProcessDate AS processdate, ProcessBy, RequestNum, Quantity
FROM STATION.tbNurseLogBook
WHERE IdNum = trim(:IdNum) AND ItemID = trim(:ItemID) AND RequestType = trim(:RequestType)
  AND ProcessDate IS NOT NULL AND substr(ProcessDate, 1, 10) = substr(getdate(), 1, 10) AND RecordStatus <> 'R'
ORDER BY ProcessDate DESC, LogID DESC
LIMIT 1;
