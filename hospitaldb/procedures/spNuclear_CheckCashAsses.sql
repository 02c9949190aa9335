-- Procedure: spNuclear_CheckCashAsses
-- Database: NUCLEAR
-- Parameters: LineClass, ItemID, AssessmentNum
-- The lines of one assessment that carry a code in a class: "NU" for nuclear-medicine lines, "MD" for
-- every other line (an "HS" line included, as the save checks it). A row means the code is assessed
-- under that number already.
SELECT AssessID, AssessmentNum, RequestNum, ItemID, RevenueID
FROM tbNucCashAssessment
WHERE AssessmentNum = trim(COALESCE(:AssessmentNum, ''))
  AND ItemID = trim(COALESCE(:ItemID, ''))
  AND (CASE WHEN RevenueID = 'NU' THEN 'NU' ELSE 'MD' END) = upper(trim(COALESCE(:LineClass, '')));
