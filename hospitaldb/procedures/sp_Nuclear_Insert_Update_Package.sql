-- Procedure: sp_Nuclear_Insert_Update_Package
-- Database: NUCLEAR
-- Parameters: Code TEXT, Description TEXT, Status BIT
-- Adds a package header, or changes the description and active flag of the one with that code.
INSERT INTO tbNucPackage (Code, Description, Status)
VALUES (COALESCE(:Code, ''), COALESCE(:Description, ''), COALESCE(:Status, 0))
ON CONFLICT (Code) DO UPDATE SET Description = excluded.Description, Status = excluded.Status;
