-- Procedure: sp_Nuclear_getpatientbyidnum
-- Database: NUCLEAR
-- Parameters: PatientType, IdNum
-- The in-patient list's search by admission number: that admission (type "I"), whenever it was,
-- with the columns of sp_Nuclear_getpatientbylastname.
SELECT "Hosp.No.", "Adm.No.", "Patient Name", "Billed Date", "Charging Status", NucStatus, DcrDate
FROM vwNucInPatientList
WHERE trim(COALESCE(:PatientType, 'I')) = 'I' AND IdNum = trim(COALESCE(:IdNum, ''));
