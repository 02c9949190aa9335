-- Procedure: spCatalog_Dosage
-- Database: BUILD_FILE
-- Parameters: Mode TEXT, SearchText TEXT
-- The catalog lookup's dosage search. Mode '1': the dosage whose code is the text. Mode '0': the
-- dosages whose code or description starts with the text (case does not matter, matched literally;
-- an empty text lists them all), by description, at most 500. Columns: Code, Description (shown by
-- the pick list), then Frequency.
SELECT * FROM (
    SELECT s.DosageID AS Code, s.Dosage AS Description, s.Frequency
    FROM BUILD_FILE.tbCoDosage AS s
    WHERE COALESCE(:Mode, '') = '1' AND s.DosageID = trim(COALESCE(:SearchText, '')) AND same_text(s.DosageID, trim(COALESCE(:SearchText, ''))) <> 0
    UNION ALL
    SELECT s.DosageID AS Code, s.Dosage AS Description, s.Frequency
    FROM BUILD_FILE.tbCoDosage AS s
    WHERE COALESCE(:Mode, '') <> '1'
      AND ((s.DosageID >= trim(COALESCE(:SearchText, '')) AND s.DosageID < prefix_end(trim(COALESCE(:SearchText, ''))) AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_text(s.DosageID, trim(COALESCE(:SearchText, ''))) <> 0))
           OR (s.Dosage >= trim(COALESCE(:SearchText, '')) AND s.Dosage < prefix_end(trim(COALESCE(:SearchText, ''))) AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_text(s.Dosage, trim(COALESCE(:SearchText, ''))) <> 0)))) AS found
ORDER BY Description, Code
LIMIT 500;
