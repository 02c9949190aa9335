-- Procedure: sp_Nuclear_GetResult
-- Database: NUCLEAR
-- Parameters: HospNum TEXT
-- One patient's exams whose results are saved, newest first, for the exam list of result viewing,
-- editing and cancellation: the request number, the exam date, the exam code and name, the result
-- date and the case number.
SELECT r.RequestNum AS "Request#", substr(r.TransDate, 1, 10) || ' 00:00:00' AS "Exam Date", r.ItemID AS Code,
       COALESCE(e.NucExam, '') AS Exam, substr(COALESCE(s.ResultDate, a.ResultDate), 1, 10) || ' 00:00:00' AS ResultDate,
       COALESCE(s.CaseNumber, a.CaseNumber, '') AS FileNumber
FROM tbNucMaster AS r
LEFT JOIN BUILD_FILE.tbCoNucExam AS e ON e.NucExamID = r.ItemID
LEFT JOIN tbNucResult AS s ON s.RequestNum = r.RequestNum AND s.RevokeDate IS NULL
LEFT JOIN tbNucRadioResult AS a ON a.RequestNum = r.RequestNum AND a.RevokeDate IS NULL
WHERE r.HospNum = trim(COALESCE(:HospNum, '')) AND r.RevenueID = 'NU' AND r.RequestStatus = 'W'
ORDER BY r.TransDate DESC, r.RequestNum DESC;
