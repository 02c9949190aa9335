-- Procedure: spNuclear_SearchNuclearUsers
-- Database: NUCLEAR
-- Parameters: DeptCode TEXT, SearchText TEXT
-- The employees of a sign-in department whose code starts with the search text or whose name
-- contains it (an empty text lists them all): employee code, name, position, by name.
-- The text is matched literally: "%" and "_" are not wildcards.
SELECT EmployeeID AS "Employee Code", Name AS "Employee Name", COALESCE(Position, '') AS "Position"
FROM PASSWORD.tbPasswordMain
WHERE DeptCode = :DeptCode
  AND (trim(COALESCE(:SearchText, '')) = ''
       OR starts_text(EmployeeID, trim(:SearchText)) = 1
       OR contains_text(Name, trim(:SearchText)) = 1)
ORDER BY Name, EmployeeID;
