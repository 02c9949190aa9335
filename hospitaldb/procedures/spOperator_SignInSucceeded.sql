-- Procedure: spOperator_SignInSucceeded
-- Database: PASSWORD
-- Parameters: EmployeeID
-- Clears the failed sign-ins of a code that signed in after failing, and every code's that failed
-- last more than a day ago.
DELETE FROM PASSWORD.tbSignInFailures
WHERE EmployeeID = :EmployeeID OR LastFailure < add_days(getdate(), -1);
