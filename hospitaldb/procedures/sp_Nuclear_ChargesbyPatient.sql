-- Procedure: sp_Nuclear_ChargesbyPatient
-- Database: NUCLEAR
-- Parameters: IdNum TEXT
-- The charge lines posted for one admission or visit, for re-printing their charge slips: every
-- request line not cancelled, slip by slip in the order they were posted. Description is the exam's
-- name, the doctor's name of a fee line ("(PF) DR. LAST, FIRST", as the slip printed it) or the
-- stock item's name; requestdoctorname is the line's requesting doctor ("DR. FIRST LAST"), null
-- when the line names none. IdNum and RevenueID are the stored line's own.
SELECT m.RefNum AS RefNum, m.TransDate AS TransDate, m.ItemID AS ItemID,
       CASE WHEN m.RevenueID = 'NU' THEN e.NucExam
            WHEN m.RevenueID IN ('MD', 'FN') THEN '(PF) DR. ' || d.LastName || ', ' || d.FirstName
            ELSE i.ItemName END AS Description,
       m.Quantity AS Quantity, m.Amount AS Amount, m.UserID AS UserID,
       'DR. ' || rd.FirstName || ' ' || rd.LastName AS requestdoctorname,
       m.IdNum AS IdNum, m.RevenueID AS RevenueID
FROM tbNucMaster AS m
LEFT JOIN BUILD_FILE.tbCoNucExam AS e ON e.NucExamID = m.ItemID
LEFT JOIN BUILD_FILE.tbCoDoctor AS d ON d.DoctorID = m.ItemID
LEFT JOIN BUILD_FILE.tbCoDoctor AS rd ON rd.DoctorID = m.RequestDocCode
LEFT JOIN INVENTORY.tbInvMaster AS i ON i.ItemID = m.ItemID
WHERE m.IdNum = trim(COALESCE(:IdNum, '')) AND m.RequestStatus <> 'R'
ORDER BY m.TransDate, m.RefNum, m.RequestNum;
