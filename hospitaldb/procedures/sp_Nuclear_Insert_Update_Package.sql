-- Procedure: sp_Nuclear_Insert_Update_Package
-- Database: NUCLEAR
-- Parameters: Code TEXT, Description TEXT, Status BIT
-- Adds a package header, or changes the description and active flag of the one with that code.
INSERT INTO main.tbNucPackage (Code, Description, Status)
VALUES (IFNULL(:Code, ''), IFNULL(:Description, ''), IFNULL(:Status, 0))
ON CONFLICT (Code) DO UPDATE SET Description = excluded.Description, Status = excluded.Status;
