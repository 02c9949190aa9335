-- Procedure: spOperator_SignInFailures
-- Database: PASSWORD
-- Parameters: EmployeeID
-- The failed sign-ins in a row of one typed employee code (null when none) with the server time of
-- the last, and the server's time now: one row in every case.
SELECT f.Failures, f.LastFailure, getdate() AS ServerTime
FROM (SELECT 1 AS probe) AS code
LEFT JOIN PASSWORD.tbSignInFailures AS f ON f.EmployeeID = :EmployeeID;
