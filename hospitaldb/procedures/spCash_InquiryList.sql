-- Procedure: spCash_InquiryList
-- Database: NUCLEAR
-- Parameters: SearchText
-- Columns: Amount MONEY
-- What was issued under an official receipt number (blanks around it ignored): the cashier's receipt
-- lines ("PAYMENT", or "REFUNDED" once the charge was cancelled) and the department's requests saved
-- under the receipt ("CASH REQUEST", or "CANCELLED"), in the order they were made. A reference is a
-- receipt when it begins with "OR" in capitals (a lower-case "or..." is a charge slip).
WITH typed(t) AS (SELECT trim(COALESCE(:SearchText, ''))),
issued(Ref, HospNum, IdNum, PayerName, TransDate, Amount, Kind, RevenueID, ItemID, Description, Seq) AS (
    SELECT c.ORNumber, c.HospNum, c.IdNum, c.PatientName, c.TransDate, c.Amount,
           CASE WHEN c.Status = 'C' THEN 'REFUNDED' ELSE 'PAYMENT' END, c.RevenueID, c.ItemID, c.Description,
           c.ReceiptID
    FROM BILLING.tbCashReceipt AS c
    WHERE c.ORNumber = (SELECT t FROM typed)
    UNION ALL
    SELECT m.RefNum, m.HospNum, m.IdNum, '', m.TransDate, m.Amount,
           CASE WHEN m.RequestStatus = 'R' THEN 'CANCELLED' ELSE 'CASH REQUEST' END, m.RevenueID, m.ItemID, '',
           m.RequestNum
    FROM tbNucMaster AS m
    WHERE m.RefNum = (SELECT t FROM typed) AND instr(m.RefNum, 'OR') = 1
)
SELECT x.Ref AS "Receipt #",
       COALESCE(NULLIF(trim(COALESCE(x.PayerName, '')), ''), trim(pm.LastName || ', ' || pm.FirstName || ' ' || pm.MiddleName),
                trim(cp.LastName || ', ' || cp.FirstName || ' ' || cp.MiddleName), x.HospNum, '') AS "Payment From",
       x.TransDate AS "transaction Date",
       x.Amount AS Amount,
       x.Kind || ' - ' || COALESCE(NULLIF(x.Description, ''),
                                   CASE WHEN x.RevenueID = 'NU' THEN e.NucExam
                                        WHEN x.RevenueID IN ('MD', 'FN')
                                            THEN trim(d.LastName || ', ' || d.FirstName || ' ' || d.MiddleName)
                                        ELSE i.ItemName END,
                                   x.ItemID) AS "Transaction Type"
FROM issued AS x
LEFT JOIN PATIENT_DATA.tbMaster AS pm ON pm.HospNum = x.HospNum
LEFT JOIN PATIENT_DATA.tbCashPatient AS cp ON cp.HospNum = x.HospNum
LEFT JOIN BUILD_FILE.tbCoNucExam AS e ON e.NucExamID = x.ItemID
LEFT JOIN BUILD_FILE.tbCoDoctor AS d ON d.DoctorID = x.ItemID
LEFT JOIN INVENTORY.tbInvMaster AS i ON i.ItemID = x.ItemID
ORDER BY x.TransDate, x.Kind, x.Seq;
