-- Procedure: sp_Nuclear_WardRequestStatus
-- Database: NUCLEAR
-- Parameters: PatientType, IdNum, RequestNum, RevenueID, ItemID
-- The ward's request rows of one requested item whatever their state, oldest first: CommID and
-- RecordStatus ('' still waiting, 'X' processed, 'R' revoked). A save that charges the item reads
-- them inside its transaction first; on a server the rows stay locked to its end, so no other
-- workstation processes or revokes them meanwhile.
SELECT CommID, RecordStatus
FROM STATION.tbNurseCommunicationFile
WHERE IdNum = trim(COALESCE(:IdNum, ''))
  AND RequestNum = trim(COALESCE(:RequestNum, ''))
  AND RevenueID = trim(COALESCE(:RevenueID, ''))
  AND ItemID = trim(COALESCE(:ItemID, ''))
  AND PatientType = trim(COALESCE(:PatientType, 'I'))
ORDER BY CommID;
