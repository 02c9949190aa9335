-- Procedure: sp_Nuclear_searchoutpatient
-- Database: NUCLEAR
-- Parameters: IdNum TEXT
-- One registered out-patient visit by its number, for the out-patient request: HospNum, AdmDate,
-- doctorid1 (the visit's doctor, who requests its procedures), Company, and DoctorName ("LAST,
-- FIRST MIDDLE" of that doctor, null when the doctor list lacks the code). No row: no such visit.
SELECT o.IdNum, o.HospNum, o.AdmDate, o.DoctorID1 AS doctorid1, o.Company,
       d.LastName || ', ' || d.FirstName || ' ' || COALESCE(d.MiddleName, '') AS DoctorName
FROM PATIENT_DATA.tbOutPatient AS o
LEFT JOIN BUILD_FILE.tbCoDoctor AS d ON d.DoctorID = o.DoctorID1
WHERE o.IdNum = trim(COALESCE(:IdNum, ''));
