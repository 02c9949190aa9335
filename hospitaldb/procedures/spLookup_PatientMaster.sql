-- Procedure: spLookup_PatientMaster
-- Database: PATIENT_DATA
-- Parameters: HospNum
-- The person lookup's patient master record: one row when the hospital number exists.
SELECT HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, BloodType
FROM PATIENT_DATA.tbMaster
WHERE HospNum = :HospNum;
