-- Procedure: spCatalog_Address
-- Database: BUILD_FILE
-- Parameters: Mode TEXT, SearchText TEXT
-- The catalog lookup's zip code search over the addresses. Mode '1': the address whose code is the
-- text. Mode '0': the addresses whose code or town starts with the text (case does not matter,
-- matched literally; an empty text lists them all), by town, at most 500. Columns: Code,
-- Description (shown by the pick list), then Town and Province.
SELECT * FROM (
    SELECT a.ZipCode AS Code, a.Town || ', ' || a.Province AS Description, a.Town, a.Province
    FROM BUILD_FILE.tbCoAddress AS a
    WHERE COALESCE(:Mode, '') = '1' AND a.ZipCode = trim(COALESCE(:SearchText, '')) AND same_text(a.ZipCode, trim(COALESCE(:SearchText, ''))) <> 0
    UNION ALL
    SELECT a.ZipCode AS Code, a.Town || ', ' || a.Province AS Description, a.Town, a.Province
    FROM BUILD_FILE.tbCoAddress AS a
    WHERE COALESCE(:Mode, '') <> '1'
      AND ((a.ZipCode >= trim(COALESCE(:SearchText, '')) AND a.ZipCode < prefix_end(trim(COALESCE(:SearchText, ''))) AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_text(a.ZipCode, trim(COALESCE(:SearchText, ''))) <> 0))
           OR (a.Town >= trim(COALESCE(:SearchText, '')) AND a.Town < prefix_end(trim(COALESCE(:SearchText, ''))) AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_text(a.Town, trim(COALESCE(:SearchText, ''))) <> 0)))) AS found
ORDER BY Town, Province, Code
LIMIT 500;
