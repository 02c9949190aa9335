-- Procedure: spNuclear_SaveProgramSettings
-- Database: NUCLEAR
-- Parameters: Mode TEXT, Code TEXT, Description TEXT, Status TEXT
-- Mode "A" adds an access item under the next free number; mode "B" changes the description and
-- status of the item with that code. Any status other than "I" is stored as "A".
INSERT INTO tbNuclearUserSettings (ItemID, Description, Status)
SELECT CAST(last + 1 AS TEXT), COALESCE(:Description, ''), CASE WHEN upper(:Status) = 'I' THEN 'I' ELSE 'A' END
FROM (SELECT COALESCE(MAX(CASE WHEN is_digits(ItemID) = 1 THEN CAST(ItemID AS BIGINT) END), 0) AS last
      FROM tbNuclearUserSettings) AS highest
WHERE upper(:Mode) = 'A';

UPDATE tbNuclearUserSettings
SET Description = COALESCE(:Description, ''), Status = CASE WHEN upper(:Status) = 'I' THEN 'I' ELSE 'A' END
WHERE upper(:Mode) = 'B' AND ItemID = trim(:Code);
