-- Procedure: sp_Nuclear_getpatientbyfirstname
-- Database: NUCLEAR
-- Parameters: PatientType, LastName, FirstName
-- The in-patient list's search by "LAST,FIRST": admissions (type "I") of the patients with that last
-- name whose first name starts with the text after the comma (blanks around either part ignored,
-- case not mattering); otherwise as sp_Nuclear_getpatientbylastname, with the same columns.
WITH typed(last, lo) AS (SELECT trim(COALESCE(:LastName, '')), trim(COALESCE(:FirstName, '')))
SELECT "Hosp.No.", "Adm.No.", "Patient Name", "Billed Date", "Charging Status", NucStatus, DcrDate
FROM vwNucInPatientList
WHERE trim(COALESCE(:PatientType, 'I')) = 'I'
  AND LastName = (SELECT last FROM typed) AND same_text(LastName, (SELECT last FROM typed)) <> 0
  AND FirstName >= (SELECT lo FROM typed) AND FirstName < (SELECT prefix_end(lo) FROM typed) AND ((SELECT plain_text(:FirstName)) <> 0 OR starts_text(FirstName, (SELECT lo FROM typed)) <> 0)
  AND (DcrDate IS NULL OR DcrDate >= add_days(getdate(), -30))
ORDER BY LastName, FirstName, MiddleName, AdmDate DESC
LIMIT 500;
