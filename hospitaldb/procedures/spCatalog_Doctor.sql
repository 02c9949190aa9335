-- Procedure: spCatalog_Doctor
-- Database: BUILD_FILE
-- Parameters: Mode TEXT, SearchText TEXT
-- The catalog lookup's doctor search over the active doctors. Mode '1': the doctor whose code is
-- the text. Mode '0': the doctors whose code or last name starts with the text (case does not
-- matter, matched literally; an empty text lists them all), by last name, at most 500. Columns:
-- Code, Description (shown by the pick list), then LastName, FirstName and MiddleName.
SELECT * FROM (
    SELECT d.DoctorID AS Code, d.LastName || ', ' || d.FirstName || ' ' || d.MiddleName AS Description, d.LastName,
           d.FirstName, d.MiddleName
    FROM BUILD_FILE.tbCoDoctor AS d
    WHERE COALESCE(:Mode, '') = '1' AND d.DoctorID = trim(COALESCE(:SearchText, '')) AND same_text(d.DoctorID, trim(COALESCE(:SearchText, ''))) <> 0
      AND d.Status = 'A'
    UNION ALL
    SELECT d.DoctorID AS Code, d.LastName || ', ' || d.FirstName || ' ' || d.MiddleName AS Description, d.LastName,
           d.FirstName, d.MiddleName
    FROM BUILD_FILE.tbCoDoctor AS d
    WHERE COALESCE(:Mode, '') <> '1'
      AND d.Status = 'A'
      AND ((d.DoctorID >= trim(COALESCE(:SearchText, '')) AND d.DoctorID < prefix_end(trim(COALESCE(:SearchText, ''))) AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_text(d.DoctorID, trim(COALESCE(:SearchText, ''))) <> 0))
           OR (d.LastName >= trim(COALESCE(:SearchText, '')) AND d.LastName < prefix_end(trim(COALESCE(:SearchText, ''))) AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_text(d.LastName, trim(COALESCE(:SearchText, ''))) <> 0)))) AS found
ORDER BY LastName, FirstName, MiddleName, Code
LIMIT 500;
