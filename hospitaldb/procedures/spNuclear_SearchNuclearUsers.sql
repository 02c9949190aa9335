-- Procedure: spNuclear_SearchNuclearUsers
-- Database: NUCLEAR
-- Parameters: DeptCode TEXT, SearchText TEXT
-- The employees of a sign-in department whose code starts with the search text or whose name
-- contains it (an empty text lists them all): employee code, name, position, by name.
-- The text is matched literally: "%" and "_" are not wildcards.
SELECT EmployeeID AS "Employee Code", Name AS "Employee Name", IFNULL(Position, '') AS "Position"
FROM PASSWORD.tbPasswordMain
WHERE DeptCode = :DeptCode
  AND (trim(IFNULL(:SearchText, '')) = ''
       OR EmployeeID LIKE replace(replace(replace(trim(:SearchText), '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
       OR Name LIKE '%' || replace(replace(replace(trim(:SearchText), '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\')
ORDER BY Name, EmployeeID;
