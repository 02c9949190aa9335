-- Procedure: spChart_Admission
-- Database: PATIENT_DATA
-- Parameters: IdNum
-- The chart component's admission: one row when the admission number exists. BillingDate is null
-- while the patient's account is open.
SELECT IdNum, HospNum, AdmDate, DcrDate, BillingDate
FROM PATIENT_DATA.tbPatient
WHERE IdNum = :IdNum;
