-- Procedure: spGlobal_BilledPatients
-- Database: RADIOLOGY
-- Parameters: SearchText TEXT, SearchKind TEXT
-- Columns: AdmDate DATETIME, DcrDate DATETIME, BillingDate DATETIME, BirthDate DATETIME, Age INT, LateCharges BIT
-- Admissions whose account has been billed, for late charges. Kind '1' finds by admission number:
-- the admission with the number typed, or, when none has it, those whose number starts with it. Any
-- other kind finds by the patient's last name: the last names that start with the text, or for
-- "LAST, FIRST" that last name with the first names that start with the part after the comma. Case
-- does not matter and the text is matched literally. At most 500 rows, by number or by name (a
-- patient's admissions newest first).
-- By position: 1 hospital no., 2 admission no., 3 last, 4 first, 5 middle name, 6 room, 7 admission
-- date, 8 discharge date, 9 billing date, 10 patient type, 11 sex, 12 birth date, 13 age in whole
-- years as the admission recorded it (0 when it holds none), 14 account, 15 attending doctor,
-- 16 diagnosis, 17 late charges allowed, 18 company (the account's name, "PERSONAL" for a personal
-- account), 19 the room's class.
WITH typed(t) AS (SELECT trim(COALESCE(:SearchText, ''))),
-- Numbers from lo to hi: the one typed when it exists, else those that start with it.
byNumber(lo, hi) AS (
    SELECT t, CASE WHEN EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatient WHERE IdNum = t AND same_text(IdNum, t) <> 0) THEN t ELSE prefix_end(t) END
    FROM typed)
SELECT found.HospNum AS "Hosp. #", found.IdNum AS "Adm. #", found.LastName AS "Last Name",
       found.FirstName AS "First Name", found.MiddleName AS "Middle Name", found.RoomID AS "Room #",
       found.AdmDate AS AdmDate, found.DcrDate AS DcrDate, found.BillingDate AS BillingDate, 'I' AS PatientType,
       found.Sex AS Sex, found.BirthDate AS BirthDate,
       CASE WHEN is_digits(trim(COALESCE(found.Age, ''))) = 1 THEN CAST(trim(found.Age) AS BIGINT) ELSE 0 END AS Age,
       found.AccountNum AS AccountNum, found.DoctorID1 AS DoctorID, found.Diagnosis AS Diagnosis,
       found.LateCharges AS LateCharges,
       CASE WHEN COALESCE(trim(found.AccountNum), '-') IN ('', '-') THEN 'PERSONAL' ELSE found.Company END AS Company,
       COALESCE(r.RoomClassID, '') AS RoomClassID
FROM (
    SELECT * FROM (
        SELECT p.HospNum, p.IdNum, m.LastName, m.FirstName, m.MiddleName, p.RoomID, p.AdmDate, p.DcrDate,
               p.BillingDate, m.Sex, m.BirthDate, p.Age, p.AccountNum, p.DoctorID1, p.Diagnosis, p.LateCharges,
               p.Company
        FROM PATIENT_DATA.tbPatient AS p
        JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = p.HospNum
        WHERE COALESCE(:SearchKind, '') = '1' AND p.BillingDate IS NOT NULL
          AND p.IdNum >= (SELECT lo FROM byNumber) AND p.IdNum <= (SELECT hi FROM byNumber)
          AND starts_text(p.IdNum, trim(COALESCE(:SearchText, ''))) <> 0
        ORDER BY p.IdNum
        LIMIT 500) AS part1
    UNION ALL
    SELECT * FROM (
        SELECT p.HospNum, p.IdNum, m.LastName, m.FirstName, m.MiddleName, p.RoomID, p.AdmDate, p.DcrDate,
               p.BillingDate, m.Sex, m.BirthDate, p.Age, p.AccountNum, p.DoctorID1, p.Diagnosis, p.LateCharges,
               p.Company
        -- Names first, then each name's billed admissions.
        FROM PATIENT_DATA.tbMaster AS m
        CROSS JOIN PATIENT_DATA.tbPatient AS p
        WHERE p.HospNum = m.HospNum AND p.BillingDate IS NOT NULL AND COALESCE(:SearchKind, '') <> '1'
          AND (m.LastName, m.FirstName) >= (search_last(:SearchText), search_first(:SearchText))
          AND (m.LastName, m.FirstName) < (search_last_end(:SearchText), search_first_end(:SearchText))
          AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_name(m.LastName, m.FirstName, :SearchText) <> 0)
        ORDER BY m.LastName, m.FirstName, m.MiddleName, m.HospNum, p.AdmDate DESC, p.IdNum
        LIMIT 500) AS part2
) AS found
LEFT JOIN BUILD_FILE.tbcoRoom AS r ON r.RoomID = found.RoomID
ORDER BY CASE WHEN COALESCE(:SearchKind, '') = '1' THEN found.IdNum END, found.LastName, found.FirstName,
         found.MiddleName, found.HospNum, found.AdmDate DESC, found.IdNum;
