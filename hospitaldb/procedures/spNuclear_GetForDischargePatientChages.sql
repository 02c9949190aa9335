-- Procedure: spNuclear_GetForDischargePatientChages
-- Database: NUCLEAR
-- Parameters: IdNum
-- Columns: Amount MONEY
-- The department's charges on an admission that still stand, oldest first: its request lines not
-- cancelled (exams, supplies and lines paid at the cashier) and the professional fees it posted to
-- the bill alone. Six columns: slip or receipt number, code, particular, quantity, amount (money)
-- and the time the charge was issued.
WITH charges(RefNum, ItemID, RevenueID, Quantity, Amount, TransDate, Seq) AS (
    SELECT m.RefNum, m.ItemID, m.RevenueID, m.Quantity, m.Amount, m.TransDate, m.RequestNum
    FROM tbNucMaster AS m
    WHERE m.IdNum = trim(COALESCE(:IdNum, '')) AND m.RequestStatus <> 'R' AND m.ItemID <> ''
    UNION ALL
    SELECT b.RefNum, b.ItemID, b.RevenueID, b.Quantity, b.Amount, b.TransDate, b.ChargeID
    FROM BILLING.tbPatientCharges AS b
    WHERE b.IdNum = trim(COALESCE(:IdNum, '')) AND b.RevenueID IN ('MD', 'FN') AND COALESCE(b.TransFlag, '') <> 'D'
      AND NOT EXISTS (SELECT 1 FROM tbNucMaster AS x
                      WHERE x.IdNum = b.IdNum AND x.RefNum = b.RefNum AND x.ItemID = b.ItemID)
)
SELECT c.RefNum AS "ChargeSlip#",
       c.ItemID AS Code,
       COALESCE(CASE WHEN c.RevenueID = 'NU' THEN e.NucExam
                     WHEN c.RevenueID IN ('MD', 'FN') THEN trim(d.LastName || ', ' || d.FirstName || ' ' || d.MiddleName)
                     ELSE i.ItemName END, c.ItemID) AS Particular,
       c.Quantity AS Qty,
       c.Amount AS Amount,
       c.TransDate AS IssueDate
FROM charges AS c
LEFT JOIN BUILD_FILE.tbCoNucExam AS e ON e.NucExamID = c.ItemID
LEFT JOIN BUILD_FILE.tbCoDoctor AS d ON d.DoctorID = c.ItemID
LEFT JOIN INVENTORY.tbInvMaster AS i ON i.ItemID = c.ItemID
ORDER BY c.TransDate, c.RefNum, c.Seq;
