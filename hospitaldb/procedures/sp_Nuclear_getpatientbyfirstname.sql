-- Procedure: sp_Nuclear_getpatientbyfirstname
-- Database: NUCLEAR
-- Parameters: PatientType, LastName, FirstName
-- The in-patient list's search by "LAST,FIRST": admissions (type "I") of the patients with that last
-- name whose first name starts with the text after the comma (blanks around either part ignored,
-- case not mattering); otherwise as sp_Nuclear_getpatientbylastname, with the same columns.
WITH typed(last, lo) AS (SELECT trim(IFNULL(:LastName, '')), trim(IFNULL(:FirstName, '')))
SELECT "Hosp.No.", "Adm.No.", "Patient Name", "Billed Date", "Charging Status", NucStatus, DcrDate
FROM temp.vwNucInPatientList
WHERE trim(IFNULL(:PatientType, 'I')) = 'I'
  AND LastName = (SELECT last FROM typed)
  AND FirstName >= (SELECT lo FROM typed) AND FirstName < (SELECT lo || char(1114111) FROM typed)
  AND (DcrDate IS NULL OR DcrDate >= datetime(getdate(), '-30 days'))
ORDER BY LastName, FirstName, MiddleName, AdmDate DESC
LIMIT 500;
