-- Procedure: spNuclear_ClearPatientForDischarge
-- Database: NUCLEAR
-- Parameters: IdNum, UserID, Remarks
-- Records that the department clears the patient of a discharge notice for discharge, at the server
-- time, with the clearing employee and the remarks as sent, and marks the ward's notice as cleared by
-- the department. Returns the admission number when the clearance was recorded; no row when the
-- admission has no notice or was cleared already (the clearance is not changed then).
UPDATE STATION.tbDischargeNotice
SET NucCleared = 1
WHERE IdNum = trim(COALESCE(:IdNum, '')) AND NucCleared = 0;
INSERT INTO tbNucDischargeClearance (IdNum, ClearDate, UserID, ClearRemarks)
SELECT n.IdNum, getdate(), trim(COALESCE(:UserID, '')), COALESCE(:Remarks, '')
FROM STATION.tbDischargeNotice AS n
WHERE n.IdNum = trim(COALESCE(:IdNum, ''))
ON CONFLICT (IdNum) DO NOTHING
RETURNING IdNum;
