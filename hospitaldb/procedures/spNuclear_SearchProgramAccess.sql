-- Procedure: spNuclear_SearchProgramAccess
-- Database: NUCLEAR
-- Parameters: SearchText TEXT
-- Access items whose code is the search text or whose description contains it (an empty text
-- lists them all), active and inactive: code, description, status, in code order.
SELECT ItemID AS "Code", Description AS "Description", Status AS "Status"
FROM main.tbNuclearUserSettings
WHERE trim(IFNULL(:SearchText, '')) = ''
   OR ItemID = trim(:SearchText)
   OR Description LIKE '%' || replace(replace(replace(trim(:SearchText), '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
ORDER BY CAST(ItemID AS INTEGER), ItemID;
