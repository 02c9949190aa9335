-- Procedure: sp_Nuclear_getcashexam
-- Database: NUCLEAR
-- Parameters: ORNumber TEXT
-- The lines paid under one official receipt, not cancelled: ItemID, Exam, Quantity and Amount.
SELECT r.ItemID, r.Description AS Exam, r.Quantity, r.Amount
FROM BILLING.tbCashReceipt AS r
WHERE r.ORNumber = trim(COALESCE(:ORNumber, ''))
  AND r.Status <> 'C'
ORDER BY r.ReceiptID;
