-- STATION: the nursing stations' ward requests, log book, discharge notices and admission packages.
-- Storage forms as in NUCLEAR.sql (DECIMAL millionths, DATETIME ISO text, BIT 0/1).

-- Ward requests sent to a department. RequestNum is the ward's request number.
-- RecordStatus: '' pending, 'X' processed (ReferenceNum = the charge slip) or result revoked,
-- 'W' result saved, 'R' request cancelled.
CREATE TABLE tbNurseCommunicationFile (
    CommID INTEGER PRIMARY KEY,
    RequestNum TEXT NOT NULL COLLATE NOCASE,
    IdNum TEXT NOT NULL COLLATE NOCASE,
    HospNum TEXT NOT NULL COLLATE NOCASE,
    PatientType TEXT NOT NULL DEFAULT 'I',
    RoomID TEXT DEFAULT '' COLLATE NOCASE,
    RevenueID TEXT NOT NULL COLLATE NOCASE,
    ItemID TEXT NOT NULL COLLATE NOCASE,
    Description TEXT DEFAULT '',
    Quantity INTEGER NOT NULL DEFAULT 1,
    Amount DECIMAL NOT NULL DEFAULT 0,
    Classification TEXT DEFAULT '',
    Remarks TEXT DEFAULT '',
    UserID TEXT,
    RequestDate DATETIME NOT NULL,
    ReferenceNum TEXT DEFAULT '' COLLATE NOCASE,
    RecordStatus TEXT NOT NULL DEFAULT '',
    ProcessBy TEXT,
    ProcessDate DATETIME
);
CREATE INDEX ixNurseCommIdNum ON tbNurseCommunicationFile (IdNum, RequestNum);
CREATE INDEX ixNurseCommPending ON tbNurseCommunicationFile (RevenueID, RecordStatus, RequestDate);
CREATE INDEX ixNurseCommReferenceNum ON tbNurseCommunicationFile (ReferenceNum);

-- The ward log book: department charges posted for ward patients (sp_addnurselogbook) and the
-- pharmacy/central-supply requests (RequestType 'PH'/'CS', RevenueID the same, DeptID the department
-- that asked). RecordStatus as above. Quantity is a decimal: a ward may ask for half a vial.
CREATE TABLE tbNurseLogBook (
    LogID INTEGER PRIMARY KEY,
    HospNum TEXT NOT NULL COLLATE NOCASE,
    IdNum TEXT NOT NULL COLLATE NOCASE,
    PatientType TEXT NOT NULL DEFAULT 'I',
    RequestType TEXT DEFAULT '' COLLATE NOCASE,
    RevenueID TEXT NOT NULL COLLATE NOCASE,
    DeptID TEXT DEFAULT '' COLLATE NOCASE,
    ItemID TEXT NOT NULL COLLATE NOCASE,
    Description TEXT DEFAULT '',
    Quantity DECIMAL NOT NULL DEFAULT 0,
    Amount DECIMAL NOT NULL DEFAULT 0,
    DosageID TEXT DEFAULT '' COLLATE NOCASE,
    DoctorID TEXT DEFAULT '' COLLATE NOCASE,
    Remarks TEXT DEFAULT '',
    RequestNum TEXT DEFAULT '' COLLATE NOCASE,
    ReferenceNum TEXT DEFAULT '' COLLATE NOCASE,
    RecordStatus TEXT NOT NULL DEFAULT '',
    UserID TEXT,
    RequestDate DATETIME NOT NULL,
    ProcessBy TEXT,
    ProcessDate DATETIME,
    ResultBy TEXT,
    ResultDate DATETIME
);
CREATE INDEX ixNurseLogBookItem ON tbNurseLogBook (IdNum, ItemID, RequestType);
CREATE INDEX ixNurseLogBookRequestNum ON tbNurseLogBook (IdNum, RequestNum);
CREATE INDEX ixNurseLogBookReferenceNum ON tbNurseLogBook (ReferenceNum);
CREATE INDEX ixNurseLogBookRequestDate ON tbNurseLogBook (RequestDate);

-- Case numbers checked by the perfusion form; Status 'R' once revoked. A case number is held by one
-- entry at a time.
CREATE TABLE tbNucLogBook (
    LogID INTEGER PRIMARY KEY,
    CaseNumber TEXT NOT NULL COLLATE NOCASE,
    Status TEXT NOT NULL DEFAULT '',
    RequestNum INTEGER,
    HospNum TEXT COLLATE NOCASE,
    IdNum TEXT COLLATE NOCASE,
    ItemID TEXT COLLATE NOCASE,
    UserID TEXT,
    TransDate DATETIME
);
CREATE UNIQUE INDEX ixNucLogBookCaseNumber ON tbNucLogBook (CaseNumber) WHERE Status <> 'R';
CREATE INDEX ixNucLogBookRequestNum ON tbNucLogBook (RequestNum);

-- Discharge notices of the wards, one per admission. NucCleared is the department's mark, set to 1
-- with its clearance (NUCLEAR.tbNucDischargeClearance) and never otherwise: the notices still waiting
-- for the department are then a range of a small index, however many notices the wards keep. A
-- notice with the mark 0 may still have a clearance (one recorded by an older program), so readers
-- check the clearance too.
CREATE TABLE tbDischargeNotice (
    IdNum TEXT PRIMARY KEY COLLATE NOCASE,
    NoticeDate DATETIME NOT NULL,
    OrderedDate DATETIME,
    DischargeNurse TEXT DEFAULT '',
    Remarks TEXT DEFAULT '',
    UserID TEXT,
    NucCleared BIT NOT NULL DEFAULT 0
);
CREATE INDEX ixDischargeNoticeDate ON tbDischargeNotice (NoticeDate);
CREATE INDEX ixDischargeNoticeWaiting ON tbDischargeNotice (NoticeDate, IdNum) WHERE NucCleared = 0;

-- Admission packages. DeptID selects a department's packages (11: nuclear medicine).
CREATE TABLE tbAdmPackage (
    PackageID TEXT PRIMARY KEY COLLATE NOCASE,
    Description TEXT NOT NULL DEFAULT '',
    GrossAmount DECIMAL NOT NULL DEFAULT 0,
    DeptID INTEGER NOT NULL,
    Status TEXT NOT NULL DEFAULT 'A'
);
CREATE INDEX ixAdmPackageDept ON tbAdmPackage (DeptID);

-- Items of a package; Flag '1' used, '2' un-used when the package is first charged.
CREATE TABLE tbAdmPackageItem (
    PackageItemID INTEGER PRIMARY KEY,
    PackageID TEXT NOT NULL COLLATE NOCASE,
    ItemID TEXT NOT NULL COLLATE NOCASE,
    RevenueID TEXT NOT NULL COLLATE NOCASE,
    Description TEXT DEFAULT '',
    Quantity INTEGER NOT NULL DEFAULT 1,
    Amount DECIMAL NOT NULL DEFAULT 0,
    LocationID TEXT DEFAULT '',
    Flag TEXT NOT NULL DEFAULT '1'
);
CREATE INDEX ixAdmPackageItemPackage ON tbAdmPackageItem (PackageID);

-- Package items recorded as un-used when a request was saved.
CREATE TABLE tbAdmPackageUnused (
    UnusedID INTEGER PRIMARY KEY,
    IdNum TEXT NOT NULL COLLATE NOCASE,
    PackageID TEXT NOT NULL COLLATE NOCASE,
    ItemID TEXT NOT NULL COLLATE NOCASE,
    RevenueID TEXT NOT NULL COLLATE NOCASE,
    Quantity INTEGER NOT NULL DEFAULT 1,
    UnitPrice DECIMAL NOT NULL DEFAULT 0,
    LocationID TEXT DEFAULT '',
    UserID TEXT,
    RefNum TEXT DEFAULT '' COLLATE NOCASE,
    TransDate DATETIME
);
CREATE INDEX ixAdmPackageUnusedIdNum ON tbAdmPackageUnused (IdNum);
