-- BUILD_FILE: the hospital's code tables: exam catalogue, doctors, rooms, stations, addresses,
-- revenue centres, dosages, and the suite's audit log.
-- Storage forms as in NUCLEAR.sql (DECIMAL millionths, DATETIME ISO text, BIT 0/1).

-- Nuclear-medicine exam catalogue. Codes made by the catalogue window are whole numbers as text.
-- RateA..RateE by room class, RateH for HMO-covered out-patients, Outpatient the out-patient rate.
-- NucSectionID: '' others, 'M' MPI, 'T' therapy. Fixrate 'Y' fixed / 'N' price may be changed.
-- Status 'A'/'I'. common 'Y'/'N'. MedicareType 'N' non-Medicare or ''.
-- FormType chooses the result form: 'G' renal study, 'R' radio-immunoassay, 'T' therapy (none),
-- 'M' myocardial perfusion, anything else the general imaging form.
CREATE TABLE tbCoNucExam (
    NucExamID VARCHAR(10) PRIMARY KEY COLLATE NOCASE,
    NucExam VARCHAR(60) NOT NULL DEFAULT '' COLLATE NOCASE,
    RevenueID TEXT NOT NULL DEFAULT 'NU' COLLATE NOCASE,
    NucSectionID TEXT DEFAULT '',
    RateA DECIMAL NOT NULL DEFAULT 0,
    RateB DECIMAL NOT NULL DEFAULT 0,
    RateC DECIMAL NOT NULL DEFAULT 0,
    RateD DECIMAL NOT NULL DEFAULT 0,
    RateE DECIMAL NOT NULL DEFAULT 0,
    RateH DECIMAL NOT NULL DEFAULT 0,
    Outpatient DECIMAL NOT NULL DEFAULT 0,
    Fixrate TEXT NOT NULL DEFAULT 'Y',
    Status TEXT NOT NULL DEFAULT 'A',
    common TEXT NOT NULL DEFAULT 'Y',
    MedicareType TEXT DEFAULT 'N',
    FormType TEXT DEFAULT '',
    Classification TEXT DEFAULT 'A'
);
CREATE INDEX ixCoNucExamName ON tbCoNucExam (NucExam);
CREATE INDEX ixCoNucExamRevenue ON tbCoNucExam (RevenueID, NucExam);

-- Doctors. DoctorType: 'C' consultant, 'R' reader (nuclear-medicine physician), 'K' cardiologist.
CREATE TABLE tbCoDoctor (
    DoctorID VARCHAR(10) PRIMARY KEY COLLATE NOCASE,
    LastName VARCHAR(30) NOT NULL COLLATE NOCASE,
    FirstName TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    MiddleName TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    Title TEXT DEFAULT 'MD',
    Specialization TEXT DEFAULT '',
    DoctorType TEXT DEFAULT 'C',
    Status TEXT NOT NULL DEFAULT 'A'
);
CREATE INDEX ixCoDoctorName ON tbCoDoctor (LastName, FirstName);

-- Nursing stations (wards).
CREATE TABLE tbCoStation (
    StationID TEXT PRIMARY KEY COLLATE NOCASE,
    Station TEXT NOT NULL DEFAULT '',
    Status TEXT NOT NULL DEFAULT 'A'
);

-- Rooms with their rate class 'A'..'E' and station.
CREATE TABLE tbcoRoom (
    RoomID TEXT PRIMARY KEY COLLATE NOCASE,
    RoomClassID TEXT NOT NULL DEFAULT 'B',
    StationID TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    Description TEXT DEFAULT '',
    RoomRate DECIMAL NOT NULL DEFAULT 0,
    Beds INTEGER NOT NULL DEFAULT 1,
    Status TEXT NOT NULL DEFAULT 'A'
);
CREATE INDEX ixcoRoomStation ON tbcoRoom (StationID);

-- Addresses by zip code.
CREATE TABLE tbCoAddress (
    ZipCode TEXT PRIMARY KEY COLLATE NOCASE,
    Town TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    Province TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE INDEX ixCoAddressTown ON tbCoAddress (Town);

-- Revenue centres (departments a charge line can belong to). WithItems 'Y' asks for an item code;
-- SearchInventory: the codes are stock items of LocationID.
CREATE TABLE tbCoRevenueCode (
    RevenueID TEXT PRIMARY KEY COLLATE NOCASE,
    Revenue TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    WithItems TEXT NOT NULL DEFAULT 'N',
    SearchInventory BIT NOT NULL DEFAULT 0,
    LocationID TEXT,
    InvCode TEXT
);
CREATE INDEX ixCoRevenueCodeName ON tbCoRevenueCode (Revenue);

-- Dosage codes of medicine requests. Frequency is the quantity a request of the dosage takes by default.
CREATE TABLE tbCoDosage (
    DosageID TEXT PRIMARY KEY COLLATE NOCASE,
    Dosage TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    Frequency TEXT NOT NULL DEFAULT ''
);

-- The suite's audit entries.
CREATE TABLE tbAuditLog (
    LogID INTEGER PRIMARY KEY,
    EmployeeID TEXT NOT NULL COLLATE NOCASE,
    ModuleName TEXT NOT NULL DEFAULT '',
    Action TEXT NOT NULL DEFAULT '',
    TransDate DATETIME NOT NULL
);
CREATE INDEX ixAuditLogTransDate ON tbAuditLog (TransDate);
CREATE INDEX ixAuditLogEmployee ON tbAuditLog (EmployeeID);

-- Catalog lookup: dosages found by the start of their description.
CREATE INDEX ixCoDosageName ON tbCoDosage (Dosage);
