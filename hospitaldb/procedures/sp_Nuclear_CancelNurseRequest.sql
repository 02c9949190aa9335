-- Procedure: sp_Nuclear_CancelNurseRequest
-- Database: NUCLEAR
-- Parameters: IdNum TEXT, RequestNum TEXT
-- Revokes a pending ward request of the department: its lines of that admission or visit and ward
-- request number still pending get RecordStatus 'R' and leave the pending list. Answers one row
-- (CommID) per line revoked; none when the request was no longer pending.
UPDATE STATION.tbNurseCommunicationFile
SET RecordStatus = 'R', ProcessDate = getdate()
WHERE IdNum = trim(COALESCE(:IdNum, ''))
  AND RequestNum = trim(COALESCE(:RequestNum, ''))
  AND RevenueID = 'NU'
  AND RecordStatus = ''
RETURNING CommID;
