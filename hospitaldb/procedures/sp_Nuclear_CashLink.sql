-- Procedure: sp_Nuclear_CashLink
-- Database: NUCLEAR
-- Parameters: SearchText TEXT
-- The department's receipt lines paid at the cashier and not yet entered as a cash request (no
-- request row carries the receipt number), not cancelled; all of them for an empty text, else those
-- whose patient name or receipt number starts with the text (literal, any case). Columns: OrNumber,
-- PatientName, Exam, TransDate, Amount, UserID, DoctorID, Requesting Doctor, then HospNum (the
-- receipt's patient, which the list checks the chosen patient against).
SELECT r.ORNumber AS OrNumber,
       r.PatientName AS PatientName,
       r.Description AS Exam,
       r.TransDate AS TransDate,
       r.Amount AS Amount,
       r.UserID AS UserID,
       r.DoctorID AS DoctorID,
       CASE WHEN d.DoctorID IS NULL THEN '' ELSE d.LastName || ', ' || d.FirstName || ' ' || d.MiddleName END
           AS "Requesting Doctor",
       r.HospNum AS HospNum
FROM BILLING.tbCashReceipt AS r
LEFT JOIN BUILD_FILE.tbCoDoctor AS d ON d.DoctorID = r.DoctorID
WHERE r.RevenueID = 'NU'
  AND r.Status <> 'C'
  AND (COALESCE(:SearchText, '') = ''
       OR (r.PatientName >= :SearchText AND r.PatientName < prefix_end(:SearchText) AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_text(r.PatientName, :SearchText) <> 0))
       OR (r.ORNumber >= :SearchText AND r.ORNumber < prefix_end(:SearchText) AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_text(r.ORNumber, :SearchText) <> 0)))
  AND NOT EXISTS (SELECT 1 FROM tbNucMaster AS m WHERE m.RefNum = r.ORNumber)
ORDER BY r.TransDate, r.ORNumber, r.ReceiptID;
