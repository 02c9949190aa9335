-- Procedure: sp_Nuclear_getRequest
-- Database: NUCLEAR
-- Parameters: HospNum TEXT
-- One patient's exams waiting for their results ("NU" request lines neither resulted nor
-- cancelled), newest first, for the exam list of result entry: the request number, the exam date,
-- the exam code and name, and the result date and case number (empty while no result is saved).
SELECT r.RequestNum AS "Request#", substr(r.TransDate, 1, 10) || ' 00:00:00' AS "Exam Date", r.ItemID AS Code,
       COALESCE(e.NucExam, '') AS Exam, '' AS ResultDate, '' AS FileNumber
FROM tbNucMaster AS r
LEFT JOIN BUILD_FILE.tbCoNucExam AS e ON e.NucExamID = r.ItemID
WHERE r.HospNum = trim(COALESCE(:HospNum, '')) AND r.RevenueID = 'NU'
  AND r.RequestStatus <> 'W' AND r.RequestStatus <> 'R'
ORDER BY r.TransDate DESC, r.RequestNum DESC;
