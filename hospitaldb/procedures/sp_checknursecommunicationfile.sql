-- Procedure: sp_checknursecommunicationfile
-- Database: NUCLEAR
-- Parameters: Mode, PatientType, RevenueID, ItemID, IdNum, RequestNum
-- Updates: STATION.tbNurseCommunicationFile key CommID
-- The ward's request row of one requested item, for the caller to change: mode "0" (a save closes
-- it) finds it while still pending; mode "1" (a cancellation revokes it) while not yet revoked.
-- No row: nothing to change.
SELECT CommID, IdNum, RequestNum, RevenueID, ItemID, ReferenceNum, RecordStatus
-- Shared: WardRequestItem
  AND CASE trim(COALESCE(:Mode, '0')) WHEN '1' THEN RecordStatus <> 'R' ELSE RecordStatus = '' END
ORDER BY CommID
LIMIT 1;
