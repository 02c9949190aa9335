-- Procedure: sp_checknurselogbook
-- Database: NUCLEAR
-- Parameters: Mode, PatientType, IdNum, RevenueID, ItemID, RequestNum
-- Updates: STATION.tbNurseLogBook key LogID
-- The ward log-book row of one requested item, for the caller to change: mode "0" (a save closes
-- it) finds it while still pending; mode "1" (a cancellation revokes it) while not yet revoked.
-- No row: nothing to change.
SELECT LogID, IdNum, RequestNum, RevenueID, ItemID, ReferenceNum, RecordStatus, ProcessBy, ProcessDate
FROM STATION.tbNurseLogBook
WHERE IdNum = trim(COALESCE(:IdNum, ''))
  AND RequestNum = trim(COALESCE(:RequestNum, ''))
  AND RevenueID = trim(COALESCE(:RevenueID, ''))
  AND ItemID = trim(COALESCE(:ItemID, ''))
  AND PatientType = trim(COALESCE(:PatientType, 'I'))
  AND CASE trim(COALESCE(:Mode, '0')) WHEN '1' THEN RecordStatus <> 'R' ELSE RecordStatus = '' END
ORDER BY LogID
LIMIT 1;
