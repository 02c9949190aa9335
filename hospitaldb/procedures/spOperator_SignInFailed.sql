-- Procedure: spOperator_SignInFailed
-- Database: PASSWORD
-- Parameters: EmployeeID
-- Counts one more failed sign-in of a typed employee code, at the server's time.
INSERT INTO PASSWORD.tbSignInFailures (EmployeeID, Failures, LastFailure)
VALUES (:EmployeeID, 0, getdate())
ON CONFLICT (EmployeeID) DO NOTHING;
UPDATE PASSWORD.tbSignInFailures
SET Failures = Failures + 1, LastFailure = getdate()
WHERE EmployeeID = :EmployeeID;
