-- Procedure: sp_Nuclear_RevokeAssessment
-- Database: NUCLEAR
-- Parameters: RefNum TEXT
-- Revokes a pending assessment: every line of that assessment number still pending becomes 'R',
-- stamped with when. An assessment of which any line is paid is not touched, nor are lines already
-- revoked or voided. Returns the lines revoked; no row means nothing was changed.
UPDATE tbNucCashAssessment SET RecordStatus = 'R', RevokeDate = getdate()
WHERE AssessmentNum = trim(COALESCE(:RefNum, '')) AND RecordStatus NOT IN ('1', 'R', 'X')
  AND NOT EXISTS (SELECT 1 FROM tbNucCashAssessment AS paid
                  WHERE paid.AssessmentNum = trim(COALESCE(:RefNum, '')) AND paid.RecordStatus = '1')
RETURNING AssessID;
