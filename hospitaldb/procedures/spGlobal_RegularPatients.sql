-- Procedure: spGlobal_RegularPatients
-- Database: PATIENT_DATA
-- Parameters: CurrentOnly TEXT, SearchKind TEXT, SearchText TEXT
-- Columns: CivilStatus INTEGER, BirthDate DATETIME, Age TEXT, Town TEXT, Province TEXT
-- Registered (regular) patients of the patient master. Kind '1' finds by hospital number: the
-- patient with the number typed, or, when none has it, those whose number starts with it. Any other
-- kind finds by last name: the last names that start with the text, or for "LAST, FIRST" that last
-- name with the first names that start with the part after the comma. Case does not matter, the text
-- is matched literally (no wildcards) and an empty text lists everyone. CurrentOnly '1' keeps the
-- patients with a current registration: an admission not yet discharged, or an out-patient visit
-- neither discharged nor revoked. At most 500 rows, by number or by name.
-- It returns HospNum (column 1), LastName, FirstName, MiddleName, CivilStatus (id 0-5), Sex, BirthDate,
-- Age (whole years at the server's date), HouseStreet, Barangay, Town, Province, ZipCode.
WITH typed(t) AS (SELECT trim(COALESCE(:SearchText, ''))),
-- Numbers from lo to hi: the one typed when it exists, else those that start with it.
byNumber(lo, hi) AS (
    SELECT t, CASE WHEN EXISTS (SELECT 1 FROM PATIENT_DATA.tbMaster WHERE HospNum = t AND same_text(HospNum, t) <> 0) THEN t ELSE prefix_end(t) END
    FROM typed)
SELECT found.HospNum, found.LastName, found.FirstName, found.MiddleName, found.CivilStatusID AS CivilStatus,
       found.Sex, found.BirthDate,
       age_years(found.BirthDate, getdate()) AS Age,
       found.HouseStreet, found.Barangay, a.Town AS Town, a.Province AS Province, found.ZipCode
FROM (
    SELECT * FROM (
        SELECT m.* FROM PATIENT_DATA.tbMaster AS m
        WHERE COALESCE(:SearchKind, '') = '1'
          AND m.HospNum >= (SELECT lo FROM byNumber) AND m.HospNum <= (SELECT hi FROM byNumber)
          AND starts_text(m.HospNum, trim(COALESCE(:SearchText, ''))) <> 0
          AND (COALESCE(:CurrentOnly, '') <> '1'
               OR EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatient AS p WHERE p.HospNum = m.HospNum AND p.DcrDate IS NULL)
               OR EXISTS (SELECT 1 FROM PATIENT_DATA.tbOutPatient AS o
                          WHERE o.HospNum = m.HospNum AND o.DcrDate IS NULL AND o.OPDStatus <> 'R'))
        ORDER BY m.HospNum
        LIMIT 500) AS part1
    UNION ALL
    SELECT * FROM (
        SELECT m.* FROM PATIENT_DATA.tbMaster AS m
        WHERE COALESCE(:SearchKind, '') <> '1'
          AND (m.LastName, m.FirstName) >= (search_last(:SearchText), search_first(:SearchText))
          AND (m.LastName, m.FirstName) < (search_last_end(:SearchText), search_first_end(:SearchText))
          AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_name(m.LastName, m.FirstName, :SearchText) <> 0)
          AND (COALESCE(:CurrentOnly, '') <> '1'
               OR EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatient AS p WHERE p.HospNum = m.HospNum AND p.DcrDate IS NULL)
               OR EXISTS (SELECT 1 FROM PATIENT_DATA.tbOutPatient AS o
                          WHERE o.HospNum = m.HospNum AND o.DcrDate IS NULL AND o.OPDStatus <> 'R'))
        ORDER BY m.LastName, m.FirstName, m.MiddleName, m.HospNum
        LIMIT 500) AS part2
) AS found
LEFT JOIN BUILD_FILE.tbCoAddress AS a ON a.ZipCode = found.ZipCode
ORDER BY CASE WHEN COALESCE(:SearchKind, '') = '1' THEN found.HospNum END, found.LastName, found.FirstName,
         found.MiddleName, found.HospNum;
