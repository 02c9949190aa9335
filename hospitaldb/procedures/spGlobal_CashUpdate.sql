-- Procedure: spGlobal_CashUpdate
-- Database: NUCLEAR
-- Parameters: ORNumber, DeptCode, ItemID, Remarks
-- The cash side of cancelling a line paid at the cashier: the receipt's line for that item is marked
-- cancelled ("C"), one line for one cancelled request line (the first not cancelled yet). A receipt
-- without such a line is left as it is. The department and the remarks are not needed to find it.
-- The department's request line just cancelled under that receipt gets the server's time as its
-- cancellation date.
UPDATE BILLING.tbCashReceipt SET Status = 'C'
WHERE ReceiptID = (SELECT MIN(ReceiptID) FROM BILLING.tbCashReceipt
                   WHERE ORNumber = trim(COALESCE(:ORNumber, '')) AND ItemID = trim(COALESCE(:ItemID, ''))
                     AND Status <> 'C');
UPDATE tbNucMaster SET CancelDate = getdate()
WHERE RequestNum = (SELECT MIN(RequestNum) FROM tbNucMaster
                    WHERE RefNum = trim(COALESCE(:ORNumber, '')) AND ItemID = trim(COALESCE(:ItemID, ''))
                      AND RequestStatus = 'R' AND CancelDate IS NULL);
