-- Procedure: spNuclear_SearchProgramAccess
-- Database: NUCLEAR
-- Parameters: SearchText TEXT
-- Access items whose code is the search text or whose description contains it (an empty text
-- lists them all), active and inactive: code, description, status, in code order.
SELECT ItemID AS "Code", Description AS "Description", Status AS "Status"
FROM tbNuclearUserSettings
WHERE trim(COALESCE(:SearchText, '')) = ''
   OR ItemID = trim(:SearchText)
   OR contains_text(Description, trim(:SearchText)) = 1
ORDER BY CASE WHEN is_digits(ItemID) = 1 THEN CAST(ItemID AS BIGINT) END, ItemID;
