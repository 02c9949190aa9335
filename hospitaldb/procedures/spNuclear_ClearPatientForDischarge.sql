-- Procedure: spNuclear_ClearPatientForDischarge
-- Database: NUCLEAR
-- Parameters: IdNum, UserID, Remarks
-- Records that the department clears the patient of a discharge notice for discharge, at the server
-- time, with the clearing employee and the remarks as sent. Returns the admission number when the
-- clearance was recorded; no row when the admission has no notice or was cleared already (nothing
-- is changed then).
INSERT INTO tbNucDischargeClearance (IdNum, ClearDate, UserID, ClearRemarks)
SELECT n.IdNum, getdate(), trim(COALESCE(:UserID, '')), COALESCE(:Remarks, '')
FROM STATION.tbDischargeNotice AS n
WHERE n.IdNum = trim(COALESCE(:IdNum, ''))
ON CONFLICT (IdNum) DO NOTHING
RETURNING IdNum;
