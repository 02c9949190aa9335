-- Procedure: sp_Nuclear_ChargesbySlip
-- Database: NUCLEAR
-- Parameters: RefNum TEXT, ItemID TEXT, UserID
-- Adds the posted lines of one slip that carry one item code (those sp_Nuclear_ChargesbyPatient
-- lists) to this workstation's charge-slip buffer, as the slip printed them: the description of
-- sp_Nuclear_ChargesbyPatient, the stored quantity (1 when none was stored, as an empty quantity
-- prints) and amount, the unit price (a fee's amount; otherwise the amount per unit, or the amount
-- when no quantity is stored) and the re-printing user. A code already in the buffer is not added
-- again, so one call per line of the slip fills each line once. Cancelled lines are left out.
INSERT INTO tbNucChargeSlip (ItemID, Particular, Quantity, UnitPrice, Amount, UserID, RevenueID)
SELECT p.ItemID,
       COALESCE(CASE WHEN p.RevenueID = 'NU' THEN e.NucExam
                     WHEN p.RevenueID IN ('MD', 'FN') THEN '(PF) DR. ' || d.LastName || ', ' || d.FirstName
                     ELSE i.ItemName END, ''),
       CASE WHEN p.Quantity > 0 THEN p.Quantity ELSE 1 END,
       CASE WHEN p.Quantity > 0 AND p.RevenueID NOT IN ('MD', 'FN') THEN p.Amount / p.Quantity ELSE p.Amount END,
       p.Amount, :UserID, p.RevenueID
FROM (
-- Shared: PostedChargeLines Line = x.RefNum = trim(COALESCE(:RefNum, '')) AND x.ItemID = trim(COALESCE(:ItemID, ''))
) AS p
LEFT JOIN BUILD_FILE.tbCoNucExam AS e ON e.NucExamID = p.ItemID
LEFT JOIN BUILD_FILE.tbCoDoctor AS d ON d.DoctorID = p.ItemID
LEFT JOIN INVENTORY.tbInvMaster AS i ON i.ItemID = p.ItemID
WHERE NOT EXISTS (SELECT 1 FROM tbNucChargeSlip AS b WHERE b.ItemID = p.ItemID)
ORDER BY CASE WHEN p.Seq IS NULL THEN 1 ELSE 0 END, p.Seq;
