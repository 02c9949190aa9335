-- The patients of a result list: those with an "NU" request line `r` at the stage AtStage gives
-- (waiting for its result, or resulted), found by :SearchText. The text is taken as a hospital number
-- or an admission or visit number when one has it, and as the start of a last name ("LAST, FIRST"
-- narrows to the first names), for registered and walk-in patients alike; case does not matter, the
-- text is matched literally and an empty text lists every patient at that stage. At most 500
-- patients, by name. Columns: the hospital number, last name, first name and middle name.
WITH typed(t) AS (SELECT trim(COALESCE(:SearchText, ''))),
byNumber(HospNum, LastName, FirstName, MiddleName) AS (
    SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName FROM PATIENT_DATA.tbMaster AS m
    WHERE m.HospNum = (SELECT t FROM typed) AND same_text(m.HospNum, (SELECT t FROM typed)) <> 0
    UNION
    SELECT c.HospNum, c.LastName, c.FirstName, c.MiddleName FROM PATIENT_DATA.tbCashPatient AS c
    WHERE c.HospNum = (SELECT t FROM typed) AND same_text(c.HospNum, (SELECT t FROM typed)) <> 0
    UNION
    SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName
    FROM tbNucMaster AS r JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = r.HospNum
    WHERE r.IdNum = (SELECT t FROM typed) AND same_text(r.IdNum, (SELECT t FROM typed)) <> 0
    UNION
    SELECT c.HospNum, c.LastName, c.FirstName, c.MiddleName
    FROM tbNucMaster AS r JOIN PATIENT_DATA.tbCashPatient AS c ON c.HospNum = r.HospNum
    WHERE r.IdNum = (SELECT t FROM typed) AND same_text(r.IdNum, (SELECT t FROM typed)) <> 0),
-- Each name list is walked in name order and stops at 500 patients.
byName(HospNum, LastName, FirstName, MiddleName) AS (
    SELECT * FROM (
        SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName FROM PATIENT_DATA.tbMaster AS m
        WHERE (m.LastName, m.FirstName) >= (search_last(:SearchText), search_first(:SearchText))
          AND (m.LastName, m.FirstName) < (search_last_end(:SearchText), search_first_end(:SearchText))
          AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_name(m.LastName, m.FirstName, :SearchText) <> 0)
          AND EXISTS (SELECT 1 FROM tbNucMaster AS r WHERE r.HospNum = m.HospNum AND r.RevenueID = 'NU'
                      AND {{AtStage}})
        ORDER BY m.LastName, m.FirstName, m.MiddleName, m.HospNum
        LIMIT 500) AS registered
    UNION ALL
    SELECT * FROM (
        SELECT c.HospNum, c.LastName, c.FirstName, c.MiddleName FROM PATIENT_DATA.tbCashPatient AS c
        WHERE (c.LastName, c.FirstName) >= (search_last(:SearchText), search_first(:SearchText))
          AND (c.LastName, c.FirstName) < (search_last_end(:SearchText), search_first_end(:SearchText))
          AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_name(c.LastName, c.FirstName, :SearchText) <> 0)
          AND EXISTS (SELECT 1 FROM tbNucMaster AS r WHERE r.HospNum = c.HospNum AND r.RevenueID = 'NU'
                      AND {{AtStage}})
        ORDER BY c.LastName, c.FirstName, c.MiddleName, c.HospNum
        LIMIT 500) AS walkIn)
SELECT found.HospNum AS "Hosp. No.", found.LastName AS "Last Name", found.FirstName AS "First Name",
       found.MiddleName AS "Middle Name"
FROM (
    SELECT numbered.HospNum, numbered.LastName, numbered.FirstName, numbered.MiddleName FROM byNumber AS numbered
    WHERE EXISTS (SELECT 1 FROM tbNucMaster AS r WHERE r.HospNum = numbered.HospNum AND r.RevenueID = 'NU'
                  AND {{AtStage}})
    UNION
    SELECT HospNum, LastName, FirstName, MiddleName FROM byName) AS found
ORDER BY found.LastName, found.FirstName, found.MiddleName, found.HospNum
LIMIT 500;
