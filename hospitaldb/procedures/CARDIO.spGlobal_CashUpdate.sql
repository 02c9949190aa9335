-- Procedure: spGlobal_CashUpdate
-- Database: CARDIO
-- Parameters: RefNum, DeptCode, ItemID, Remarks
-- The cash side of cancelling an out-patient's line: a receipt line for that item paid under the
-- reference, as the receipt's own number or as the cash assessment it paid, is marked cancelled
-- ("C"), the first not cancelled yet. A reference no receipt carries (a charge slip) changes nothing.
UPDATE BILLING.tbCashReceipt SET Status = 'C'
WHERE ReceiptID = (SELECT MIN(ReceiptID) FROM BILLING.tbCashReceipt
                   WHERE (ORNumber = trim(COALESCE(:RefNum, '')) OR AssessmentNum = trim(COALESCE(:RefNum, '')))
                     AND ItemID = trim(COALESCE(:ItemID, '')) AND Status <> 'C');
