-- Procedure: spOperator_Employee
-- Database: PASSWORD
-- Parameters: EmployeeID
-- The operator component's sign-in record of one employee: name, department, operator rights, the
-- stored password hash (never a password) and status. No row for an unknown code.
SELECT EmployeeID, Name, DeptCode, OperatorRights, PasswordHash, Status
FROM PASSWORD.tbPasswordMain
WHERE EmployeeID = :EmployeeID;
