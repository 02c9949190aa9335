-- Procedure: spNuclear_SaveProgramSettings
-- Database: NUCLEAR
-- Parameters: Mode TEXT, Code TEXT, Description TEXT, Status TEXT
-- Mode "A" adds an access item under the next free number; mode "B" changes the description and
-- status of the item with that code. Any status other than "I" is stored as "A".
INSERT INTO main.tbNuclearUserSettings (ItemID, Description, Status)
SELECT CAST(last + 1 AS TEXT), IFNULL(:Description, ''), CASE WHEN upper(:Status) = 'I' THEN 'I' ELSE 'A' END
FROM (SELECT IFNULL(MAX(CAST(ItemID AS INTEGER)), 0) AS last FROM main.tbNuclearUserSettings)
WHERE upper(:Mode) = 'A';

UPDATE main.tbNuclearUserSettings
SET Description = IFNULL(:Description, ''), Status = CASE WHEN upper(:Status) = 'I' THEN 'I' ELSE 'A' END
WHERE upper(:Mode) = 'B' AND ItemID = trim(:Code);
