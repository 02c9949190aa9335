-- Procedure: spOperator_HashModel
-- Database: PASSWORD
-- Parameters: (none)
-- One stored sign-in hash (none when no employee has a password): its limits are what a refusal of
-- an unknown employee code spends, so that it takes as long as the refusal of a known one.
SELECT PasswordHash
FROM PASSWORD.tbPasswordMain
WHERE PasswordHash <> ''
ORDER BY EmployeeID
LIMIT 1;
