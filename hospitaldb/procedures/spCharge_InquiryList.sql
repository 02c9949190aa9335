-- Procedure: spCharge_InquiryList
-- Database: NUCLEAR
-- Parameters: SearchText
-- Columns: Amount MONEY
-- What was issued under a charge-slip or assessment number (blanks around it ignored): the lines
-- posted to the patient's bill under the slip ("CHARGE", or "REVERSAL" for a cancellation's), the
-- department's lines of the slip not on the bill ("STOCK ISSUE" for supplies, which go to the stock
-- card, "REQUEST" for exams and fees paid elsewhere, "CANCELLED" once cancelled),
-- and the lines of an assessment ("ASSESSMENT", or "REVOKED"), in the order they were made.
WITH typed(t) AS (SELECT trim(COALESCE(:SearchText, ''))),
issued(Ref, HospNum, IdNum, TransDate, Amount, Kind, RevenueID, ItemID, Seq) AS (
    SELECT b.RefNum, b.HospNum, b.IdNum, b.TransDate, b.Amount,
           CASE WHEN COALESCE(b.TransFlag, '') = 'D' OR b.Amount < 0 THEN 'REVERSAL' ELSE 'CHARGE' END, b.RevenueID,
           b.ItemID, b.ChargeID
    FROM BILLING.tbPatientCharges AS b
    WHERE b.RefNum = (SELECT t FROM typed)
    UNION ALL
    SELECT m.RefNum, m.HospNum, m.IdNum, m.TransDate, m.Amount,
           CASE WHEN m.RequestStatus = 'R' THEN 'CANCELLED'
                WHEN m.RevenueID IN ('NU', 'HS', 'MD', 'FN') THEN 'REQUEST' ELSE 'STOCK ISSUE' END, m.RevenueID, m.ItemID,
           m.RequestNum
    FROM tbNucMaster AS m
    WHERE m.RefNum = (SELECT t FROM typed)
      AND NOT EXISTS (SELECT 1 FROM BILLING.tbPatientCharges AS x
                      WHERE x.RefNum = m.RefNum AND x.ItemID = m.ItemID AND x.IdNum = m.IdNum)
    UNION ALL
    SELECT a.AssessmentNum, a.HospNum, a.IdNum, a.TransDate, a.Amount,
           CASE WHEN a.RecordStatus = 'R' THEN 'REVOKED' ELSE 'ASSESSMENT' END, a.RevenueID, a.ItemID, a.AssessID
    FROM tbNucCashAssessment AS a
    WHERE a.AssessmentNum = (SELECT t FROM typed)
)
SELECT x.Ref AS "Receipt #",
       COALESCE(trim(pm.LastName || ', ' || pm.FirstName || ' ' || pm.MiddleName),
                trim(cp.LastName || ', ' || cp.FirstName || ' ' || cp.MiddleName), x.HospNum, '') AS "Payment From",
       x.TransDate AS "transaction Date",
       x.Amount AS Amount,
       x.Kind || ' - ' || COALESCE(CASE WHEN x.RevenueID IN ('NU', 'HS') THEN e.NucExam
                                        WHEN x.RevenueID IN ('MD', 'FN')
                                            THEN trim(d.LastName || ', ' || d.FirstName || ' ' || d.MiddleName)
                                        ELSE i.ItemName END,
                                   x.ItemID) AS "Transaction Type"
FROM issued AS x
LEFT JOIN PATIENT_DATA.tbPatient AS ip ON ip.IdNum = x.IdNum
LEFT JOIN PATIENT_DATA.tbOutPatient AS op ON op.IdNum = x.IdNum
LEFT JOIN PATIENT_DATA.tbMaster AS pm ON pm.HospNum = COALESCE(x.HospNum, ip.HospNum, op.HospNum)
LEFT JOIN PATIENT_DATA.tbCashPatient AS cp ON cp.HospNum = COALESCE(x.HospNum, ip.HospNum, op.HospNum)
LEFT JOIN BUILD_FILE.tbCoNucExam AS e ON e.NucExamID = x.ItemID
LEFT JOIN BUILD_FILE.tbCoDoctor AS d ON d.DoctorID = x.ItemID
LEFT JOIN INVENTORY.tbInvMaster AS i ON i.ItemID = x.ItemID
ORDER BY x.TransDate, x.Kind, x.Seq;
