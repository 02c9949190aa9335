-- Procedure: spNuclear_GetPatientDeposit
-- Database: NUCLEAR
-- Parameters: (none)
-- The open deposits (status 'A') made for the department or for no department in particular,
-- by patient: Patient Name, Hosp. No., Adm./Visit No., Remarks, Dept., Deposit Date, OR Number,
-- Amount, Status, UserID and DepositID. The main window's deposit alert counts the rows.
SELECT p.PatientName AS "Patient Name",
       p.HospNum AS "Hosp. No.",
       p.IdNum AS "Adm./Visit No.",
       p.Remarks AS Remarks,
       p.RevenueID AS "Dept.",
       p.TransDate AS "Deposit Date",
       p.ORNumber AS "OR Number",
       p.Amount AS Amount,
       p.Status AS Status,
       p.UserID AS UserID,
       p.DepositID AS DepositID
FROM BILLING.tbPatientDeposit AS p
WHERE p.Status = 'A' AND p.RevenueID IN ('NU', '')
ORDER BY p.PatientName, p.DepositID;
