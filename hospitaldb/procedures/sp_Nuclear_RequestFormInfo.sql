-- Procedure: sp_Nuclear_RequestFormInfo
-- Database: NUCLEAR
-- Parameters: IdNum, RefNum
-- Columns: Amount MONEY
-- The exams of one prepaid request (its patient's number and its reference) that have no saved
-- result yet, in the order they were requested: nine columns, the last the line's own key. An exam
-- has a result once the department's request line of that reference and item carries one. No row:
-- the request does not exist, or every exam of it has a result.
SELECT r.RequestDate AS "Request Date",
       r.ItemID AS Code,
       COALESCE(e.NucExam, r.ItemID) AS Exam,
       r.Quantity AS Qty,
       r.Amount AS Amount,
       r.RefNum AS "CS No.",
       COALESCE(trim(d.LastName || ', ' || d.FirstName || ' ' || d.MiddleName), '') AS "Requesting Doctor",
       CASE WHEN r.PrintStatus = 0 THEN 'NOT PRINTED' ELSE 'PRINTED' END AS "Print Status",
       r.PrepaidID AS PrepaidID
FROM tbNucPrepaidRequest AS r
LEFT JOIN BUILD_FILE.tbCoNucExam AS e ON e.NucExamID = r.ItemID
LEFT JOIN BUILD_FILE.tbCoDoctor AS d ON d.DoctorID = r.DoctorID
WHERE r.IdNum = trim(COALESCE(:IdNum, '')) AND r.RefNum = trim(COALESCE(:RefNum, ''))
  AND NOT EXISTS (SELECT 1 FROM tbNucMaster AS x
                  WHERE x.RefNum = r.RefNum AND x.ItemID = r.ItemID AND x.IdNum = r.IdNum AND x.RequestStatus = 'W')
ORDER BY r.PrepaidID;
