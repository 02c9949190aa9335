-- Procedure: Help_SearchNucPackage
-- Database: NUCLEAR
-- Parameters: Mode TEXT, Code TEXT
-- The department's package headers: mode '1' the one package of the (trimmed) code, any other mode
-- every package, by code. Columns: Code, Description, Status (true when active).
SELECT Code, Description, Status
FROM tbNucPackage
WHERE COALESCE(:Mode, '') <> '1' OR Code = trim(COALESCE(:Code, ''))
ORDER BY Code;
