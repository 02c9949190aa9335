-- PASSWORD: the hospital's employees and their sign-in credentials.
-- Storage forms as in NUCLEAR.sql (DECIMAL millionths, DATETIME ISO text, BIT 0/1).

-- Employees. DeptCode is the sign-in department code ('5' nuclear medicine, '00' build-file
-- administration). OperatorRights lists the suite's operator rights letters ('A' = build file).
-- PasswordHash is an Argon2id hash string of the sign-in password, never the password itself;
-- an empty value grants nothing. Status 'A' active, 'I' inactive.
CREATE TABLE tbPasswordMain (
    EmployeeID VARCHAR(10) PRIMARY KEY COLLATE NOCASE,
    Name VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    LastName TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    FirstName TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    MiddleName TEXT DEFAULT '' COLLATE NOCASE,
    BirthDate DATETIME,
    DeptCode TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    Position TEXT DEFAULT '',
    OperatorRights TEXT NOT NULL DEFAULT '',
    PasswordHash TEXT NOT NULL DEFAULT '',
    PasswordChanged DATETIME,
    Status TEXT NOT NULL DEFAULT 'A'
);
CREATE INDEX ixPasswordMainName ON tbPasswordMain (Name);
CREATE INDEX ixPasswordMainDept ON tbPasswordMain (DeptCode, LastName, FirstName);
