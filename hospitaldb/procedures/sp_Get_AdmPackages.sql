-- Procedure: sp_Get_AdmPackages
-- Database: STATION
-- Parameters: DeptID INT
-- The active admission packages of one department (11: nuclear medicine), by code. Columns by
-- position: package code, description, gross amount.
SELECT PackageID AS Code, Description, GrossAmount AS Gross
FROM STATION.tbAdmPackage
WHERE DeptID = :DeptID AND Status = 'A'
ORDER BY PackageID;
