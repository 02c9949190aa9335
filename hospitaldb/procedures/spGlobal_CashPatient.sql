-- Procedure: spGlobal_CashPatient
-- Database: PATIENT_DATA
-- Parameters: SearchMode TEXT, SearchText TEXT
-- Columns: CivilStatus INTEGER, CivilStatusName TEXT, BirthDate DATETIME, Town TEXT, Province TEXT
-- Walk-in (cash) patients. Mode '1' finds by hospital number: the patient with the number typed, or,
-- when none has it, those whose number starts with it. Any other mode finds by last name: the last
-- names that start with the text, or for "LAST, FIRST" that last name with the first names that start
-- with the part after the comma. Case does not matter, the text is matched literally (no wildcards)
-- and an empty text lists everyone. At most 500 rows, by number or by name.
-- By position: 1 hospital number, 2 last, 3 first, 4 middle name, 5 civil status id 0-5 (named
-- CivilStatus), 6 its name, 7 sex, 8 birth date, 9 age, 10 house/street, 11 barangay, 12 town,
-- 13 province, 14 zip code.
WITH typed(t) AS (SELECT trim(COALESCE(:SearchText, ''))),
-- Numbers from lo to hi: the one typed when it exists, else those that start with it.
byNumber(lo, hi) AS (
    SELECT t, CASE WHEN EXISTS (SELECT 1 FROM PATIENT_DATA.tbCashPatient WHERE HospNum = t AND same_text(HospNum, t) <> 0) THEN t ELSE prefix_end(t) END
    FROM typed)
SELECT found.HospNum, found.LastName, found.FirstName, found.MiddleName, found.CivilStatusID AS CivilStatus,
       civil.Name AS CivilStatusName, found.Sex, found.BirthDate, found.Age, found.HouseStreet, found.Barangay,
       a.Town AS Town, a.Province AS Province, found.ZipCode
FROM (
    SELECT * FROM (
        SELECT m.* FROM PATIENT_DATA.tbCashPatient AS m
        WHERE COALESCE(:SearchMode, '') = '1'
          AND m.HospNum >= (SELECT lo FROM byNumber) AND m.HospNum <= (SELECT hi FROM byNumber)
          AND starts_text(m.HospNum, trim(COALESCE(:SearchText, ''))) <> 0
        ORDER BY m.HospNum
        LIMIT 500) AS part1
    UNION ALL
    SELECT * FROM (
        SELECT m.* FROM PATIENT_DATA.tbCashPatient AS m
        WHERE COALESCE(:SearchMode, '') <> '1'
          AND (m.LastName, m.FirstName) >= (search_last(:SearchText), search_first(:SearchText))
          AND (m.LastName, m.FirstName) < (search_last_end(:SearchText), search_first_end(:SearchText))
          AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_name(m.LastName, m.FirstName, :SearchText) <> 0)
        ORDER BY m.LastName, m.FirstName, m.MiddleName, m.HospNum
        LIMIT 500) AS part2
) AS found
LEFT JOIN (SELECT 0 AS ID, 'Child' AS Name UNION ALL SELECT 1, 'Single' UNION ALL SELECT 2, 'Married'
           UNION ALL SELECT 3, 'Widow/er' UNION ALL SELECT 4, 'Separated' UNION ALL SELECT 5, 'Divorced') AS civil
    ON civil.ID = found.CivilStatusID
LEFT JOIN BUILD_FILE.tbCoAddress AS a ON a.ZipCode = found.ZipCode
ORDER BY CASE WHEN COALESCE(:SearchMode, '') = '1' THEN found.HospNum END, found.LastName, found.FirstName,
         found.MiddleName, found.HospNum;
