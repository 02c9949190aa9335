-- NUCLEAR: the department's own database (the main file of a data folder).
--
-- Storage forms: DECIMAL holds money as INTEGER millionths; DATETIME holds ISO text
-- 'YYYY-MM-DD HH:MM:SS'; BIT holds 0/1. Text keys compare without regard to case, as the
-- hospital server's collation does. The per-workstation work tables (charge-slip buffer,
-- rights dump) are TEMP tables created by the engine on each connection.

-- Charge-slip and request-number counters: one row holding the next numbers to give, advanced
-- by sp_Nuclear_IncRefNum / sp_Nuclear_IncRequestNum.
CREATE TABLE tbNucSlip (
    ChargeSlip INTEGER NOT NULL,
    RequestNum INTEGER NOT NULL
);
INSERT INTO tbNucSlip (ChargeSlip, RequestNum) VALUES (1, 1);

-- Request lines: one row per saved line of a request (sp_Nuclear_AddRequest).
-- RefNum is the charge slip "C<n>J", an official receipt "OR..." or an assessment number.
-- RequestStatus: '' requested, 'W' result saved, 'R' revoked (cancelled). A result save keeps the
-- status it replaces in StatusBeforeResult; revoking the result puts that status back.
CREATE TABLE tbNucMaster (
    RequestNum INTEGER PRIMARY KEY,
    HospNum TEXT NOT NULL COLLATE NOCASE,
    IdNum TEXT NOT NULL COLLATE NOCASE,
    PatientType TEXT NOT NULL DEFAULT 'I',
    ItemID TEXT NOT NULL COLLATE NOCASE,
    RevenueID TEXT NOT NULL COLLATE NOCASE,
    Quantity INTEGER NOT NULL DEFAULT 1,
    Amount DECIMAL NOT NULL DEFAULT 0,
    RequestDocCode TEXT COLLATE NOCASE,
    RefNum VARCHAR(20) NOT NULL COLLATE NOCASE,
    NurseRequestNum TEXT COLLATE NOCASE,
    UserID TEXT,
    TransDate DATETIME NOT NULL,
    RequestStatus TEXT NOT NULL DEFAULT '',
    StatusBeforeResult TEXT,
    CancelDate DATETIME,
    CancelledBy TEXT
);
CREATE INDEX ixNucMasterIdNum ON tbNucMaster (IdNum);
-- A patient's lines by kind and status: the result lists find a patient's exams from it alone.
CREATE INDEX ixNucMasterHospNum ON tbNucMaster (HospNum, RevenueID, RequestStatus);
CREATE INDEX ixNucMasterRefNum ON tbNucMaster (RefNum);
CREATE INDEX ixNucMasterTransDate ON tbNucMaster (TransDate);
CREATE INDEX ixNucMasterNurseRequestNum ON tbNucMaster (NurseRequestNum);
CREATE INDEX ixNucMasterItemID ON tbNucMaster (ItemID, TransDate);

-- Saved results of the general, renal (GFR) and perfusion forms, one per request. Interpretation
-- holds the general form's consultation report and Remarks its interpretation (the names the
-- forms read them back by). ResultDate is the date and time the result is dated; TransDate when it
-- was saved. RevokeDate is set when the result is revoked and cleared by the next save.
CREATE TABLE tbNucResult (
    RequestNum INTEGER PRIMARY KEY,
    HospNum TEXT NOT NULL COLLATE NOCASE,
    IdNum TEXT NOT NULL COLLATE NOCASE,
    CaseNumber TEXT COLLATE NOCASE,
    PatientType TEXT,
    AttendingDocCode TEXT COLLATE NOCASE,
    RequestDocCode TEXT COLLATE NOCASE,
    ItemID TEXT COLLATE NOCASE,
    Radiopharmaceutical TEXT,
    Dose TEXT,
    Route TEXT,
    Projections TEXT,
    Isotope TEXT,
    Conclusion TEXT,
    Interpretation TEXT,
    ClinicalHistory TEXT,
    Remarks TEXT,
    Weight TEXT,
    Height TEXT,
    Left1 TEXT, Left2 TEXT, Left3 TEXT, Left4 TEXT, Left5 TEXT, Left6 TEXT, Left7 TEXT,
    Right1 TEXT, Right2 TEXT, Right3 TEXT, Right4 TEXT, Right5 TEXT, Right6 TEXT, Right7 TEXT,
    Scale TEXT,
    Protocol TEXT,
    Technique TEXT,
    StressDetails TEXT,
    StressImages TEXT,
    RestingImages TEXT,
    QuantitativeData TEXT,
    Fraction TEXT,
    EDV TEXT,
    ESV TEXT,
    SV TEXT,
    WallMotion TEXT,
    ResultDate DATETIME,
    UserID TEXT,
    TransDate DATETIME,
    RevokeDate DATETIME
);
CREATE INDEX ixNucResultHospNum ON tbNucResult (HospNum);
CREATE INDEX ixNucResultIdNum ON tbNucResult (IdNum);
CREATE INDEX ixNucResultResultDate ON tbNucResult (ResultDate);

-- Saved radio-immunoassay results: 22 assays, each with its normal value, and the technologist.
-- RevokeDate is set when the result is revoked and cleared by the next save.
CREATE TABLE tbNucRadioResult (
    RequestNum INTEGER PRIMARY KEY,
    HospNum TEXT NOT NULL COLLATE NOCASE,
    IdNum TEXT NOT NULL COLLATE NOCASE,
    CaseNumber TEXT COLLATE NOCASE,
    PatientType TEXT,
    AttendingDocCode TEXT COLLATE NOCASE,
    RequestDocCode TEXT COLLATE NOCASE,
    ItemID TEXT COLLATE NOCASE,
    Radiopharmaceutical TEXT,
    Dose TEXT,
    Route TEXT,
    Projections TEXT,
    Weight TEXT,
    Height TEXT,
    Calcitonin TEXT, AntiTG TEXT, TG TEXT, AntiTPO TEXT, TSH TEXT, FreeT4 TEXT, FreeT3 TEXT, T4 TEXT,
    T3 TEXT, Progesterone TEXT, Cortisol TEXT, DHEA TEXT, HGH TEXT, HLH TEXT, HFSH TEXT, AFP TEXT,
    BHCG TEXT, PSA TEXT, Osteocalcin TEXT, CPeptide TEXT, SHBG TEXT, Insulin TEXT,
    CalcitoninNormal TEXT, AntiTGNormal TEXT, TGNormal TEXT, AntiTPONormal TEXT, TSHNormal TEXT,
    FreeT4Normal TEXT, FreeT3Normal TEXT, T4Normal TEXT, T3Normal TEXT, ProgesteroneNormal TEXT,
    CortisolNormal TEXT, DHEANormal TEXT, HGHNormal TEXT, HLHNormal TEXT, HFSHNormal TEXT, AFPNormal TEXT,
    BHCGNormal TEXT, PSANormal TEXT, OsteocalcinNormal TEXT, CPeptideNormal TEXT, SHBGNormal TEXT,
    InsulinNormal TEXT,
    Technologist TEXT,
    ResultDate DATETIME,
    UserID TEXT,
    TransDate DATETIME,
    RevokeDate DATETIME
);
CREATE INDEX ixNucRadioResultHospNum ON tbNucRadioResult (HospNum);

-- The header of each radio-immunoassay result that is not revoked: the name the result
-- cancellation reads it by.
CREATE VIEW tbNucResultRadio AS
SELECT RequestNum, HospNum, IdNum, CaseNumber, Radiopharmaceutical, Dose, Route, Projections, Weight, Height,
       ResultDate, UserID
FROM tbNucRadioResult WHERE RevokeDate IS NULL;

-- Case numbers ("NM No.") given to saved results, one entry per saved result of a request; Status
-- 'R' once the result is revoked. A case number is held by one entry at a time.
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

-- Package headers of the department (their items are STATION's admission packages of the same code).
CREATE TABLE tbNucPackage (
    Code VARCHAR(5) PRIMARY KEY COLLATE NOCASE,
    Description VARCHAR(60) NOT NULL DEFAULT '',
    Status BIT NOT NULL DEFAULT 1
);
CREATE INDEX ixNucPackageDescription ON tbNucPackage (Description COLLATE NOCASE);

-- Cash assessment lines of pay-first patients (spNuclear_AddCashAsses), read by the assessment status
-- and the cashier. AssessmentNum "NU<n>" groups the lines of one assessment; RequestNum "NU<n>" is the
-- line's own number. RevenueID is the line's class ("NU" or "HS" for procedures, "MD" for the doctors'
-- fees); DeptCode is "NU" for the fee lines charged under the department, "" for procedures; ItemID is the
-- exam code, or the doctor's code of a fee line. RecordStatus: '' pending, '1' paid (the cashier sets it
-- with ORNumber, the official receipt), 'R' revoked by the department (RevokedBy, RevokeDate), 'X'
-- voided at the cashier.
CREATE TABLE tbNucCashAssessment (
    AssessID INTEGER PRIMARY KEY,
    AssessmentNum TEXT NOT NULL COLLATE NOCASE,
    RequestNum TEXT NOT NULL COLLATE NOCASE,
    HospNum TEXT NOT NULL COLLATE NOCASE,
    IdNum TEXT NOT NULL COLLATE NOCASE,
    PatientName TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    TransDate DATETIME NOT NULL,
    ItemID TEXT NOT NULL COLLATE NOCASE,
    Amount DECIMAL NOT NULL DEFAULT 0,
    Quantity INTEGER NOT NULL DEFAULT 1,
    RevenueID TEXT NOT NULL COLLATE NOCASE,
    DeptCode TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    DoctorID TEXT COLLATE NOCASE,
    UserID TEXT,
    RecordStatus TEXT NOT NULL DEFAULT '',
    ORNumber TEXT COLLATE NOCASE,
    RevokedBy TEXT,
    RevokeDate DATETIME
);
CREATE INDEX ixNucCashAssessmentNum ON tbNucCashAssessment (AssessmentNum, ItemID);
CREATE UNIQUE INDEX ixNucCashAssessmentRequestNum ON tbNucCashAssessment (RequestNum);
CREATE INDEX ixNucCashAssessmentIdNum ON tbNucCashAssessment (IdNum);
CREATE INDEX ixNucCashAssessmentName ON tbNucCashAssessment (PatientName);
CREATE INDEX ixNucCashAssessmentHospNum ON tbNucCashAssessment (HospNum);
CREATE INDEX ixNucCashAssessmentTransDate ON tbNucCashAssessment (TransDate);
CREATE INDEX ixNucCashAssessmentORNumber ON tbNucCashAssessment (ORNumber);

-- The department's clearance of a ward discharge notice.
CREATE TABLE tbNucDischargeClearance (
    IdNum TEXT PRIMARY KEY COLLATE NOCASE,
    ClearDate DATETIME NOT NULL,
    UserID TEXT NOT NULL,
    ClearRemarks VARCHAR(30) NOT NULL DEFAULT ''
);

-- Requests paid in advance elsewhere, waiting for the department's request form.
-- PrintStatus becomes 1 once the request form has been printed.
CREATE TABLE tbNucPrepaidRequest (
    PrepaidID INTEGER PRIMARY KEY,
    RevenueID TEXT NOT NULL COLLATE NOCASE,
    RefNum TEXT NOT NULL COLLATE NOCASE,
    IdNum TEXT NOT NULL COLLATE NOCASE,
    HospNum TEXT NOT NULL COLLATE NOCASE,
    ItemID TEXT NOT NULL COLLATE NOCASE,
    Quantity INTEGER NOT NULL DEFAULT 1,
    Amount DECIMAL NOT NULL DEFAULT 0,
    DoctorID TEXT COLLATE NOCASE,
    RequestDate DATETIME NOT NULL,
    UserID TEXT,
    PrintStatus BIT NOT NULL DEFAULT 0,
    PrintDate DATETIME,
    PrintedBy TEXT
);
CREATE INDEX ixNucPrepaidPending ON tbNucPrepaidRequest (RevenueID, PrintStatus);
CREATE INDEX ixNucPrepaidRefNum ON tbNucPrepaidRequest (RefNum);
CREATE INDEX ixNucPrepaidIdNum ON tbNucPrepaidRequest (IdNum);

-- Access items: the rights ids the rights check knows.
CREATE TABLE tbNuclearUserSettings (
    ItemID VARCHAR(5) PRIMARY KEY COLLATE NOCASE,
    Description VARCHAR(60) NOT NULL DEFAULT '',
    Status TEXT NOT NULL DEFAULT 'A'
);
INSERT INTO tbNuclearUserSettings (ItemID, Description, Status) VALUES
    ('1', 'Assessment', 'A'),
    ('2', 'Charge Entry', 'A'),
    ('3', 'In-Patient Request Entry', 'A'),
    ('4', 'Result Entry', 'A'),
    ('5', 'Result Inquiry', 'A'),
    ('6', 'Result Cancellation', 'A'),
    ('7', 'Request Cancellation', 'A'),
    ('8', 'Re-Print Chargeslip', 'A'),
    ('9', 'Assessment Status', 'A'),
    ('10', 'Patient''s Ledger', 'A'),
    ('11', 'Walk-In Master File', 'A'),
    ('12', 'Transaction Report', 'A'),
    ('13', 'Monthly Report', 'A'),
    ('14', 'Statistical Report', 'A'),
    ('15', 'Daily Income Report', 'A'),
    ('16', 'Cancelled Procedures', 'A'),
    ('17', 'Nuclear Exams', 'A'),
    ('18', 'CSR/Pharmacy Request and Request Cancellation', 'A');

-- Each employee's rights list "|1|4|12|18" ('' for none).
CREATE TABLE tbNuclearUserRights (
    EmployeeID TEXT PRIMARY KEY COLLATE NOCASE,
    EmployeeRights TEXT NOT NULL DEFAULT '',
    UpdatedBy TEXT,
    UpdateDate DATETIME
);

-- The main window's housekeeping (sp_Nuclear_DeleteRevokedData) finds revoked assessment lines
-- without reading the others.
CREATE INDEX ixNucCashAssessmentRevoked ON tbNucCashAssessment (RevokeDate) WHERE RecordStatus = 'R';
