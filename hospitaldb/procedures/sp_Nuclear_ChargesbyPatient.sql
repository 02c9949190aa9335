-- Procedure: sp_Nuclear_ChargesbyPatient
-- Database: NUCLEAR
-- Parameters: IdNum TEXT
-- The charge lines posted for one admission or visit, for re-printing their charge slips: every
-- line a save posted and not cancelled (exams, fees, medicines and supplies), slip by slip in the
-- order they were posted and, within a slip, in the order the save numbered them. Description is the
-- exam's name, the doctor's name of a fee line ("(PF) DR. LAST, FIRST", as the slip printed it) or
-- the stock item's name; requestdoctorname is the line's requesting doctor ("DR. FIRST LAST"), null
-- when the slip names none. IdNum and RevenueID are the stored line's own.
SELECT p.RefNum AS RefNum, p.TransDate AS TransDate, p.ItemID AS ItemID,
       CASE WHEN p.RevenueID = 'NU' THEN e.NucExam
            WHEN p.RevenueID IN ('MD', 'FN') THEN '(PF) DR. ' || d.LastName || ', ' || d.FirstName
            ELSE i.ItemName END AS Description,
       p.Quantity AS Quantity, p.Amount AS Amount, p.UserID AS UserID,
       'DR. ' || rd.FirstName || ' ' || rd.LastName AS requestdoctorname,
       p.IdNum AS IdNum, p.RevenueID AS RevenueID
FROM (
-- Shared: PostedChargeLines Line = x.IdNum = trim(COALESCE(:IdNum, ''))
) AS p
JOIN (SELECT s.RefNum, MIN(s.TransDate) AS Posted
      FROM (
-- Shared: PostedChargeLines Line = x.IdNum = trim(COALESCE(:IdNum, ''))
      ) AS s
      GROUP BY s.RefNum) AS slip ON slip.RefNum = p.RefNum
LEFT JOIN BUILD_FILE.tbCoNucExam AS e ON e.NucExamID = p.ItemID
LEFT JOIN BUILD_FILE.tbCoDoctor AS d ON d.DoctorID = p.ItemID
LEFT JOIN BUILD_FILE.tbCoDoctor AS rd ON rd.DoctorID = p.RequestDocCode
LEFT JOIN INVENTORY.tbInvMaster AS i ON i.ItemID = p.ItemID
ORDER BY slip.Posted, p.RefNum, CASE WHEN p.Seq IS NULL THEN 1 ELSE 0 END, p.Seq, p.TransDate;
