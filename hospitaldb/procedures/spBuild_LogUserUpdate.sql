-- Procedure: spBuild_LogUserUpdate
-- Database: BUILD_FILE
-- Parameters: EmployeeID TEXT, ModuleName TEXT, Action TEXT
-- Writes one entry of the suite's audit log, stamped with the server clock.
INSERT INTO BUILD_FILE.tbAuditLog (EmployeeID, ModuleName, Action, TransDate)
VALUES (:EmployeeID, COALESCE(:ModuleName, ''), COALESCE(:Action, ''), getdate());
