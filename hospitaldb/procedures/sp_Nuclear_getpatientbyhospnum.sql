-- Procedure: sp_Nuclear_getpatientbyhospnum
-- Database: NUCLEAR
-- Parameters: PatientType, HospNum
-- The in-patient list's search by hospital number: every admission (type "I") of that patient,
-- newest first, with the columns of sp_Nuclear_getpatientbylastname.
SELECT "Hosp.No.", "Adm.No.", "Patient Name", "Billed Date", "Charging Status", NucStatus, DcrDate
FROM vwNucInPatientList
WHERE trim(COALESCE(:PatientType, 'I')) = 'I' AND HospNum = trim(COALESCE(:HospNum, ''))
ORDER BY AdmDate DESC;
