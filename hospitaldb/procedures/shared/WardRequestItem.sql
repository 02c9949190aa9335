-- The ward's request rows of one requested item: the patient's admission or visit, the ward's request
-- number, the department and the item, for the patient type given ('I' when none). Uses :IdNum,
-- :RequestNum, :RevenueID, :ItemID and :PatientType.
FROM STATION.tbNurseCommunicationFile
WHERE IdNum = trim(COALESCE(:IdNum, ''))
  AND RequestNum = trim(COALESCE(:RequestNum, ''))
  AND RevenueID = trim(COALESCE(:RevenueID, ''))
  AND ItemID = trim(COALESCE(:ItemID, ''))
  AND PatientType = trim(COALESCE(:PatientType, 'I'))
