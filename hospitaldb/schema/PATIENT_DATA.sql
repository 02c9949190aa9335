-- PATIENT_DATA: the hospital master record, patients, admissions, out-patient visits and walk-ins.
-- Storage forms as in NUCLEAR.sql (DECIMAL millionths, DATETIME ISO text, BIT 0/1).

-- The hospital's master record: one row. OPDPassword holds the department password as an
-- Argon2id hash string, never the password itself; an empty value grants nothing.
CREATE TABLE tbHospitalInfo (
    Company TEXT NOT NULL DEFAULT '',
    Address1 TEXT NOT NULL DEFAULT '',
    Address2 TEXT NOT NULL DEFAULT '',
    Title TEXT NOT NULL DEFAULT '',
    TinNo TEXT NOT NULL DEFAULT '',
    Telephone TEXT NOT NULL DEFAULT '',
    OPDPassword TEXT NOT NULL DEFAULT ''
);

-- Patient master, one row per hospital number. CivilStatusID: 0 child, 1 single, 2 married,
-- 3 widow/er, 4 separated, 5 divorced. Town and province come from BUILD_FILE..tbCoAddress by ZipCode.
CREATE TABLE tbMaster (
    HospNum TEXT PRIMARY KEY COLLATE NOCASE,
    LastName TEXT NOT NULL COLLATE NOCASE,
    FirstName TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    MiddleName TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    Sex TEXT DEFAULT '',
    BirthDate DATETIME,
    CivilStatusID INTEGER,
    HouseStreet TEXT DEFAULT '',
    Barangay TEXT DEFAULT '',
    ZipCode TEXT DEFAULT '' COLLATE NOCASE,
    BloodType TEXT DEFAULT '',
    Telephone TEXT DEFAULT '',
    Occupation TEXT DEFAULT '',
    DateRegistered DATETIME
);
CREATE INDEX ixMasterName ON tbMaster (LastName, FirstName, MiddleName);
CREATE INDEX ixMasterFirstName ON tbMaster (FirstName);

-- Admissions (in-patients); admission numbers are all digits.
-- AccountNum ' - ' is a personal account. BillingDate is set once the account is billed (closed);
-- DcrDate on discharge. LateCharges: late charges are still allowed after billing (an empty flag
-- does not refuse them).
CREATE TABLE tbPatient (
    IdNum VARCHAR(15) PRIMARY KEY COLLATE NOCASE,
    HospNum TEXT NOT NULL COLLATE NOCASE,
    AdmDate DATETIME NOT NULL,
    DcrDate DATETIME,
    BillingDate DATETIME,
    RoomID TEXT DEFAULT '' COLLATE NOCASE,
    DoctorID1 TEXT DEFAULT '' COLLATE NOCASE,
    DoctorID2 TEXT DEFAULT '' COLLATE NOCASE,
    AccountNum TEXT DEFAULT ' - ',
    Company TEXT DEFAULT '',
    Age TEXT DEFAULT '',
    Weight TEXT DEFAULT '',
    Height TEXT DEFAULT '',
    Diagnosis TEXT DEFAULT '',
    LateCharges BIT DEFAULT 0,
    UserID TEXT
);
CREATE INDEX ixPatientHospNum ON tbPatient (HospNum);
CREATE INDEX ixPatientAdmDate ON tbPatient (AdmDate);
CREATE INDEX ixPatientDcrDate ON tbPatient (DcrDate);
CREATE INDEX ixPatientBillingDate ON tbPatient (BillingDate);
CREATE INDEX ixPatientRoomID ON tbPatient (RoomID);

-- Out-patient visits; visit numbers carry a letter (never a leading "T", which marks a
-- cash-assessed registered out-patient). AccountNum equal to HospNum is a personal account.
-- OPDStatus 'R' is a revoked registration. HMO: the visit is covered by an HMO (rate H).
CREATE TABLE tbOutPatient (
    IdNum VARCHAR(15) PRIMARY KEY COLLATE NOCASE,
    HospNum TEXT NOT NULL COLLATE NOCASE,
    AdmDate DATETIME NOT NULL,
    DcrDate DATETIME,
    BillingDate DATETIME,
    InvoiceNumber TEXT DEFAULT '' COLLATE NOCASE,
    AccountNum TEXT DEFAULT '' COLLATE NOCASE,
    Company TEXT DEFAULT '',
    DoctorID1 TEXT DEFAULT '' COLLATE NOCASE,
    HMO BIT NOT NULL DEFAULT 0,
    Age TEXT DEFAULT '',
    Weight TEXT DEFAULT '',
    Height TEXT DEFAULT '',
    Complaint TEXT DEFAULT '',
    LateCharges BIT DEFAULT 0,
    OPDStatus TEXT NOT NULL DEFAULT '',
    UserID TEXT
);
CREATE INDEX ixOutPatientHospNum ON tbOutPatient (HospNum);
CREATE INDEX ixOutPatientAdmDate ON tbOutPatient (AdmDate);
CREATE INDEX ixOutPatientBillingDate ON tbOutPatient (BillingDate);

-- Cash-basis flags per admission or visit. OkeyNU: 0 = may not be assessed for cash here
-- (null = allowed); AskCashbasis non-zero = under cash basis (null = not); OkeyPH 0 = account
-- closed (null = open).
CREATE TABLE tbPatient2 (
    IdNum TEXT PRIMARY KEY COLLATE NOCASE,
    OkeyNU BIT,
    AskCashbasis INTEGER DEFAULT 0,
    OkeyPH BIT
);

-- Walk-in (cash) patients by walk-in hospital number.
CREATE TABLE tbCashPatient (
    HospNum VARCHAR(10) PRIMARY KEY COLLATE NOCASE,
    LastName VARCHAR(30) NOT NULL COLLATE NOCASE,
    FirstName VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    MiddleName VARCHAR(30) NOT NULL DEFAULT '' COLLATE NOCASE,
    BirthDate DATETIME,
    Age VARCHAR(3) DEFAULT '',
    Sex TEXT DEFAULT '',
    CivilStatusID INTEGER,
    HouseStreet VARCHAR(50) DEFAULT '',
    Barangay VARCHAR(30) DEFAULT '',
    ZipCode VARCHAR(10) DEFAULT '' COLLATE NOCASE,
    DateRegistered DATETIME,
    UserID TEXT
);
CREATE INDEX ixCashPatientName ON tbCashPatient (LastName, FirstName, MiddleName);

-- Walk-in number counter: one row. LastOPD is the last number given (a prefix letter and
-- digits), TransNum its digits.
CREATE TABLE tbLastWalkInNum (
    LastOPD TEXT NOT NULL,
    TransNum TEXT NOT NULL
);
INSERT INTO tbLastWalkInNum (LastOPD, TransNum) VALUES ('W0', '0');

-- Look-ups: the visits not yet discharged (current registrations) are found without reading the rest.
CREATE INDEX ixOutPatientDcrDate ON tbOutPatient (DcrDate);

-- Look-ups: patients in name order with their numbers, so a name search keeps a stable order and
-- checks a patient's current registration (an admission not yet discharged, an out-patient visit
-- neither discharged nor revoked) from the index alone; those registrations on their own.
CREATE INDEX ixMasterNameNumber ON tbMaster (LastName, FirstName, MiddleName, HospNum);
CREATE INDEX ixPatientOpen ON tbPatient (HospNum) WHERE DcrDate IS NULL;
CREATE INDEX ixOutPatientOpen ON tbOutPatient (HospNum) WHERE DcrDate IS NULL AND OPDStatus <> 'R';
