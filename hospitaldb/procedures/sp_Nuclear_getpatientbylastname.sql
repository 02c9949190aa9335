-- Procedure: sp_Nuclear_getpatientbylastname
-- Database: NUCLEAR
-- Parameters: PatientType, LastName
-- The in-patient list's search by last name: admissions (type "I") of the patients whose last name
-- starts with the text, case not mattering, that are still in the house or were discharged in the
-- last 30 days; at most 500, by name and newest admission first. Columns in the list's order:
-- hospital and admission numbers, name, billed date (null while the account is open), the account's
-- charging status, the department's ("Not Okey" under cash basis) and the discharge date.
WITH typed(lo) AS (SELECT trim(COALESCE(:LastName, '')))
SELECT "Hosp.No.", "Adm.No.", "Patient Name", "Billed Date", "Charging Status", NucStatus, DcrDate
FROM vwNucInPatientList
WHERE trim(COALESCE(:PatientType, 'I')) = 'I'
  AND LastName >= (SELECT lo FROM typed) AND LastName < (SELECT prefix_end(lo) FROM typed) AND ((SELECT plain_text(:LastName)) <> 0 OR starts_text(LastName, (SELECT lo FROM typed)) <> 0)
  AND (DcrDate IS NULL OR DcrDate >= add_days(getdate(), -30))
ORDER BY LastName, FirstName, MiddleName, AdmDate DESC
LIMIT 500;
