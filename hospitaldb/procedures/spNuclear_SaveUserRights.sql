-- Procedure: spNuclear_SaveUserRights
-- Database: NUCLEAR
-- Parameters: EmployeeCode TEXT, EmployeeRights TEXT, UpdatedBy TEXT
-- Stores an employee's rights list ("|id|id...", empty for none), replacing the one saved before.
INSERT INTO tbNuclearUserRights (EmployeeID, EmployeeRights, UpdatedBy, UpdateDate)
VALUES (trim(:EmployeeCode), COALESCE(:EmployeeRights, ''), :UpdatedBy, getdate())
ON CONFLICT (EmployeeID) DO UPDATE
SET EmployeeRights = excluded.EmployeeRights, UpdatedBy = excluded.UpdatedBy, UpdateDate = excluded.UpdateDate;
