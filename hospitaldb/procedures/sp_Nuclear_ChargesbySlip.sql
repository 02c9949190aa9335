-- Procedure: sp_Nuclear_ChargesbySlip
-- Database: NUCLEAR
-- Parameters: RefNum TEXT, ItemID TEXT, UserID
-- Adds the posted lines of one slip that carry one item code to this workstation's charge-slip
-- buffer, as the slip printed them: the description of sp_Nuclear_ChargesbyPatient, the stored
-- quantity and amount, the unit price (a fee's amount; otherwise the amount per unit, or the amount
-- when no quantity is stored) and the re-printing user. A code already in the buffer is not added
-- again, so one call per line of the slip fills each line once. Cancelled lines are left out.
INSERT INTO tbNucChargeSlip (ItemID, Particular, Quantity, UnitPrice, Amount, UserID, RevenueID)
SELECT m.ItemID,
       COALESCE(CASE WHEN m.RevenueID = 'NU' THEN e.NucExam
                     WHEN m.RevenueID IN ('MD', 'FN') THEN '(PF) DR. ' || d.LastName || ', ' || d.FirstName
                     ELSE i.ItemName END, ''),
       m.Quantity,
       CASE WHEN m.Quantity > 0 AND m.RevenueID NOT IN ('MD', 'FN') THEN m.Amount / m.Quantity ELSE m.Amount END,
       m.Amount, :UserID, m.RevenueID
FROM tbNucMaster AS m
LEFT JOIN BUILD_FILE.tbCoNucExam AS e ON e.NucExamID = m.ItemID
LEFT JOIN BUILD_FILE.tbCoDoctor AS d ON d.DoctorID = m.ItemID
LEFT JOIN INVENTORY.tbInvMaster AS i ON i.ItemID = m.ItemID
WHERE m.RefNum = trim(COALESCE(:RefNum, '')) AND m.ItemID = trim(COALESCE(:ItemID, '')) AND m.RequestStatus <> 'R'
  AND NOT EXISTS (SELECT 1 FROM tbNucChargeSlip AS b WHERE b.ItemID = m.ItemID)
ORDER BY m.RequestNum;
