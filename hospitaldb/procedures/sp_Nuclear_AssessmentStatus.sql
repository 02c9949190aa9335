-- Procedure: sp_Nuclear_AssessmentStatus
-- Database: NUCLEAR
-- Parameters: SearchText TEXT
-- Cash assessment lines with their standing, for the assessment status list. The text finds the
-- lines of an admission or visit number or a hospital number exactly, or of the patients whose name
-- starts with it ("LAST" or "LAST, FIRST"); an empty text lists today's assessments. At most 500
-- lines, newest assessment first, each assessment's lines together in the order saved. Status is the
-- standing as text (PENDING, PAID with the receipt number, REVOKED, VOIDED); RecordStatus its code
-- ('' pending, '1' paid, 'R' revoked, 'X' voided at the cashier). Exam is the exam's name, or the
-- doctor's name of a fee line; RequestDoctor "DR. FIRST LAST", null when none is named.
WITH typed(t) AS (SELECT trim(COALESCE(:SearchText, ''))),
found(AssessID) AS (
    SELECT AssessID FROM tbNucCashAssessment
    WHERE (SELECT t FROM typed) = '' AND TransDate >= substr(getdate(), 1, 10)
    UNION
    SELECT AssessID FROM tbNucCashAssessment WHERE IdNum = (SELECT t FROM typed) AND same_text(IdNum, (SELECT t FROM typed)) <> 0
    UNION
    SELECT AssessID FROM tbNucCashAssessment WHERE HospNum = (SELECT t FROM typed) AND same_text(HospNum, (SELECT t FROM typed)) <> 0
    UNION
    SELECT AssessID FROM tbNucCashAssessment
    WHERE (SELECT t FROM typed) <> '' AND PatientName >= (SELECT t FROM typed)
      AND PatientName < prefix_end((SELECT t FROM typed))
      AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_text(PatientName, (SELECT t FROM typed)) <> 0)
)
SELECT a.PatientName AS PatientName, a.ItemID AS Code,
       CASE WHEN a.RevenueID IN ('NU', 'HS') THEN e.NucExam
            ELSE '(PF) DR. ' || d.LastName || ', ' || d.FirstName END AS Exam,
       a.Quantity AS Quantity, a.AssessmentNum AS RefNum, a.Amount AS Amount,
       CASE a.RecordStatus
            WHEN '1' THEN CASE WHEN COALESCE(a.ORNumber, '') = '' THEN 'PAID' ELSE 'PAID ' || a.ORNumber END
            WHEN 'R' THEN 'REVOKED'
            WHEN 'X' THEN 'VOIDED'
            ELSE 'PENDING' END AS Status,
       a.RecordStatus AS RecordStatus, a.AssessID AS AssessID, a.IdNum AS IdNum, a.RevenueID AS RevenueID,
       'DR. ' || rd.FirstName || ' ' || rd.LastName AS RequestDoctor
FROM found
JOIN tbNucCashAssessment AS a ON a.AssessID = found.AssessID
LEFT JOIN BUILD_FILE.tbCoNucExam AS e ON e.NucExamID = a.ItemID
LEFT JOIN BUILD_FILE.tbCoDoctor AS d ON d.DoctorID = a.ItemID
LEFT JOIN BUILD_FILE.tbCoDoctor AS rd ON rd.DoctorID = a.DoctorID
ORDER BY a.TransDate DESC, a.AssessmentNum, a.AssessID
LIMIT 500;
