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

-- The operator component's own settings: one row. SettingsPasswordHash is an Argon2id hash of the
-- password that opens the user settings (set with vintrel-db passwd --settings), never the password;
-- an empty value grants nothing.
CREATE TABLE tbOperatorSettings (
    SettingsPasswordHash TEXT NOT NULL DEFAULT ''
);
INSERT INTO tbOperatorSettings (SettingsPasswordHash) VALUES ('');

-- Failed sign-ins by the employee code typed, known or not, so that guessing one code's password is
-- slowed on every workstation alike: the failures in a row and the server time of the last one. A
-- sign-in that succeeds removes its code's row.
CREATE TABLE tbSignInFailures (
    EmployeeID TEXT PRIMARY KEY COLLATE NOCASE,
    Failures INTEGER NOT NULL DEFAULT 0,
    LastFailure DATETIME
);
