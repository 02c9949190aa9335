-- Procedure: spImaging_PatientListing
-- Database: PATIENT_DATA
-- Parameters: Kind TEXT, SearchText TEXT
-- The imaging lookup's patient picker. Kind '205' lists admitted patients (not discharged), any other
-- kind current out-patient visits (neither discharged nor revoked). The text finds by admission or
-- visit number (that number, or the numbers that start with it), listed first, and by last name, or
-- for "LAST, FIRST" that last name with the first names that start with the part after the comma.
-- Case does not matter, the text is matched literally, an empty text lists everyone. At most 500
-- rows of each: Code (the admission or visit number) and Description (the patient and the date).
WITH typed(t) AS (SELECT trim(COALESCE(:SearchText, ''))),
numbered(lo, hi) AS (
    SELECT t,
           CASE WHEN EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatient WHERE IdNum = t AND same_text(IdNum, t) <> 0)
                  OR EXISTS (SELECT 1 FROM PATIENT_DATA.tbOutPatient WHERE IdNum = t AND same_text(IdNum, t) <> 0)
                THEN t ELSE prefix_end(t) END
    FROM typed),
visits(IdNum, HospNum, AdmDate) AS (
    SELECT p.IdNum, p.HospNum, p.AdmDate FROM PATIENT_DATA.tbPatient AS p
    WHERE COALESCE(:Kind, '') = '205' AND p.DcrDate IS NULL
    UNION ALL
    SELECT o.IdNum, o.HospNum, o.AdmDate FROM PATIENT_DATA.tbOutPatient AS o
    WHERE COALESCE(:Kind, '') <> '205' AND o.DcrDate IS NULL AND o.OPDStatus <> 'R'),
byNumber(IdNum, HospNum, AdmDate, LastName, FirstName, MiddleName) AS (
    SELECT * FROM (
        SELECT v.IdNum, v.HospNum, v.AdmDate, m.LastName, m.FirstName, m.MiddleName
        FROM visits AS v JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = v.HospNum
        WHERE (SELECT lo FROM numbered) <> ''
          AND v.IdNum >= (SELECT lo FROM numbered) AND v.IdNum <= (SELECT hi FROM numbered)
          AND starts_text(v.IdNum, trim(COALESCE(:SearchText, ''))) <> 0
        ORDER BY v.IdNum
        LIMIT 500) AS firstNumbers),
byPatient(IdNum, HospNum, AdmDate, LastName, FirstName, MiddleName) AS (
    SELECT * FROM (
        SELECT v.IdNum, v.HospNum, v.AdmDate, m.LastName, m.FirstName, m.MiddleName
        FROM PATIENT_DATA.tbMaster AS m JOIN visits AS v ON v.HospNum = m.HospNum
        WHERE (m.LastName, m.FirstName) >= (search_last(:SearchText), search_first(:SearchText))
          AND (m.LastName, m.FirstName) < (search_last_end(:SearchText), search_first_end(:SearchText))
          AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_name(m.LastName, m.FirstName, :SearchText) <> 0)
        ORDER BY m.LastName, m.FirstName, m.MiddleName, v.IdNum
        LIMIT 500) AS firstNames),
found(NumberFirst, IdNum, AdmDate, LastName, FirstName, MiddleName) AS (
    SELECT 0, IdNum, AdmDate, LastName, FirstName, MiddleName FROM byNumber
    UNION ALL
    SELECT 1, IdNum, AdmDate, LastName, FirstName, MiddleName FROM byPatient
    WHERE IdNum NOT IN (SELECT IdNum FROM byNumber))
SELECT IdNum AS Code,
       LastName || ', ' || FirstName || ' ' || MiddleName || '  (' || substr(AdmDate, 6, 2) || '/' || substr(AdmDate, 9, 2) || '/' || substr(AdmDate, 1, 4) || ')'
           AS Description
FROM found
ORDER BY NumberFirst, CASE WHEN NumberFirst = 0 THEN IdNum END, LastName, FirstName, MiddleName, IdNum;
