-- Procedure: spGlobal_RegisteredOPD
-- Database: PATIENT_DATA
-- Parameters: CurrentOnly TEXT, SearchKind TEXT, SearchText TEXT
-- Columns: AdmDate DATETIME, DcrDate DATETIME, BillingDate DATETIME, BirthDate DATETIME, CivilStatus INTEGER, LateCharges BIT, Town TEXT, Province TEXT
-- Registered out-patient visits with their patients. Kind '1' finds by registration number: the
-- visit with the number typed, or, when none has it, those whose number starts with it. Any other
-- kind finds by the patient's last name: the last names that start with the text, or for
-- "LAST, FIRST" that last name with the first names that start with the part after the comma. Case
-- does not matter, the text is matched literally (no wildcards) and an empty text lists every visit.
-- CurrentOnly '1' keeps the visits neither discharged nor revoked. At most 500 rows, by number or by
-- name (a patient's visits newest first).
-- By position: 1 registration number, 2 last, 3 first, 4 middle name, 5 registration date; then by
-- name HospNum, AccountNum (equal to HospNum: a personal account), Company, DcrDate, BillingDate,
-- Sex, BirthDate, Age, HouseStreet, Barangay, Town, Province, CivilStatus (id 0-5), InvoiceNumber,
-- LateCharges.
WITH typed(t) AS (SELECT trim(COALESCE(:SearchText, ''))),
-- Numbers from lo to hi: the one typed when it exists, else those that start with it.
byNumber(lo, hi) AS (
    SELECT t, CASE WHEN EXISTS (SELECT 1 FROM PATIENT_DATA.tbOutPatient WHERE IdNum = t AND same_text(IdNum, t) <> 0) THEN t ELSE prefix_end(t) END
    FROM typed)
SELECT found.IdNum, found.LastName, found.FirstName, found.MiddleName, found.AdmDate, found.HospNum,
       found.AccountNum, found.Company, found.DcrDate, found.BillingDate, found.Sex, found.BirthDate, found.Age,
       found.HouseStreet, found.Barangay, a.Town AS Town, a.Province AS Province, found.CivilStatusID AS CivilStatus,
       found.InvoiceNumber, found.LateCharges
FROM (
    SELECT * FROM (
        SELECT o.IdNum, m.LastName, m.FirstName, m.MiddleName, o.AdmDate, o.HospNum, o.AccountNum, o.Company,
               o.DcrDate, o.BillingDate, m.Sex, m.BirthDate, o.Age, m.HouseStreet, m.Barangay, m.ZipCode,
               m.CivilStatusID, o.InvoiceNumber, o.LateCharges
        FROM PATIENT_DATA.tbOutPatient AS o
        JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = o.HospNum
        WHERE COALESCE(:SearchKind, '') = '1'
          AND o.IdNum >= (SELECT lo FROM byNumber) AND o.IdNum <= (SELECT hi FROM byNumber)
          AND starts_text(o.IdNum, trim(COALESCE(:SearchText, ''))) <> 0
          AND (COALESCE(:CurrentOnly, '') <> '1' OR (o.DcrDate IS NULL AND o.OPDStatus <> 'R'))
        ORDER BY o.IdNum
        LIMIT 500) AS part1
    UNION ALL
    SELECT * FROM (
        SELECT o.IdNum, m.LastName, m.FirstName, m.MiddleName, o.AdmDate, o.HospNum, o.AccountNum, o.Company,
               o.DcrDate, o.BillingDate, m.Sex, m.BirthDate, o.Age, m.HouseStreet, m.Barangay, m.ZipCode,
               m.CivilStatusID, o.InvoiceNumber, o.LateCharges
        FROM PATIENT_DATA.tbMaster AS m
        JOIN PATIENT_DATA.tbOutPatient AS o ON o.HospNum = m.HospNum
        WHERE COALESCE(:SearchKind, '') <> '1' AND COALESCE(:CurrentOnly, '') <> '1'
          AND (m.LastName, m.FirstName) >= (search_last(:SearchText), search_first(:SearchText))
          AND (m.LastName, m.FirstName) < (search_last_end(:SearchText), search_first_end(:SearchText))
          AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_name(m.LastName, m.FirstName, :SearchText) <> 0)
        ORDER BY m.LastName, m.FirstName, m.MiddleName, m.HospNum, o.AdmDate DESC, o.IdNum
        LIMIT 500) AS part2
    UNION ALL
    SELECT * FROM (
        SELECT o.IdNum, m.LastName, m.FirstName, m.MiddleName, o.AdmDate, o.HospNum, o.AccountNum, o.Company,
               o.DcrDate, o.BillingDate, m.Sex, m.BirthDate, o.Age, m.HouseStreet, m.Barangay, m.ZipCode,
               m.CivilStatusID, o.InvoiceNumber, o.LateCharges
        -- Names first, then each name's open visits (not the open visits first, then a sort).
        FROM PATIENT_DATA.tbMaster AS m
        CROSS JOIN PATIENT_DATA.tbOutPatient AS o
        WHERE o.HospNum = m.HospNum AND o.DcrDate IS NULL AND o.OPDStatus <> 'R'
          AND COALESCE(:SearchKind, '') <> '1' AND COALESCE(:CurrentOnly, '') = '1'
          AND (m.LastName, m.FirstName) >= (search_last(:SearchText), search_first(:SearchText))
          AND (m.LastName, m.FirstName) < (search_last_end(:SearchText), search_first_end(:SearchText))
          AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_name(m.LastName, m.FirstName, :SearchText) <> 0)
        ORDER BY m.LastName, m.FirstName, m.MiddleName, m.HospNum, o.AdmDate DESC, o.IdNum
        LIMIT 500) AS part3
) AS found
LEFT JOIN BUILD_FILE.tbCoAddress AS a ON a.ZipCode = found.ZipCode
ORDER BY CASE WHEN COALESCE(:SearchKind, '') = '1' THEN found.IdNum END, found.LastName, found.FirstName,
         found.MiddleName, found.HospNum, found.AdmDate DESC, found.IdNum;
