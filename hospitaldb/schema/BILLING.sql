-- BILLING: patients' bill lines, the cashier's receipts, deposits and the assessment counter.
-- Storage forms as in NUCLEAR.sql (DECIMAL millionths, DATETIME ISO text, BIT 0/1).

-- Assessment counters: one row holding the last numbers given. AssessmentNum numbers
-- assessments ("NU<n>"), RequestNum the assessed lines ("NU<n>").
CREATE TABLE tbAssessmentNum (
    AssessmentNum INTEGER NOT NULL,
    RequestNum INTEGER NOT NULL
);
INSERT INTO tbAssessmentNum (AssessmentNum, RequestNum) VALUES (0, 0);

-- Bill lines (sp_addbill). PatientType 'I' admission, 'O' out-patient visit. A reversal is a
-- line of negative amount with TransFlag 'D'. DeptCode 'NU' marks another revenue's line
-- charged through the department.
CREATE TABLE tbPatientCharges (
    ChargeID INTEGER PRIMARY KEY,
    PatientType TEXT NOT NULL,
    IdNum TEXT NOT NULL COLLATE NOCASE,
    HospNum TEXT COLLATE NOCASE,
    TransDate DATETIME NOT NULL,
    RefNum TEXT NOT NULL COLLATE NOCASE,
    ItemID TEXT NOT NULL COLLATE NOCASE,
    RevenueID TEXT NOT NULL COLLATE NOCASE,
    Quantity INTEGER NOT NULL DEFAULT 1,
    Amount DECIMAL NOT NULL DEFAULT 0,
    DeptCode TEXT DEFAULT '' COLLATE NOCASE,
    TransFlag TEXT DEFAULT '',
    UserID TEXT
);
CREATE INDEX ixPatientChargesIdNum ON tbPatientCharges (IdNum, TransDate);
CREATE INDEX ixPatientChargesRefNum ON tbPatientCharges (RefNum, ItemID);
CREATE INDEX ixPatientChargesTransDate ON tbPatientCharges (TransDate, RevenueID);
CREATE INDEX ixPatientChargesHospNum ON tbPatientCharges (HospNum);

-- Official receipt lines of the cashier. AssessmentNum links a receipt to the cash assessment
-- it paid. Status 'C' once the line was cancelled (refunded) through the cash-side reversal.
CREATE TABLE tbCashReceipt (
    ReceiptID INTEGER PRIMARY KEY,
    ORNumber VARCHAR(20) NOT NULL COLLATE NOCASE,
    TransDate DATETIME NOT NULL,
    HospNum TEXT COLLATE NOCASE,
    IdNum TEXT COLLATE NOCASE,
    PatientName TEXT DEFAULT '' COLLATE NOCASE,
    AssessmentNum TEXT COLLATE NOCASE,
    RevenueID TEXT NOT NULL COLLATE NOCASE,
    ItemID TEXT NOT NULL COLLATE NOCASE,
    Description TEXT DEFAULT '',
    Quantity INTEGER NOT NULL DEFAULT 1,
    Amount DECIMAL NOT NULL DEFAULT 0,
    DoctorID TEXT COLLATE NOCASE,
    UserID TEXT,
    Status TEXT NOT NULL DEFAULT ''
);
CREATE INDEX ixCashReceiptORNumber ON tbCashReceipt (ORNumber, ItemID);
CREATE INDEX ixCashReceiptTransDate ON tbCashReceipt (TransDate, RevenueID);
CREATE INDEX ixCashReceiptName ON tbCashReceipt (PatientName);
CREATE INDEX ixCashReceiptAssessmentNum ON tbCashReceipt (AssessmentNum);
CREATE INDEX ixCashReceiptHospNum ON tbCashReceipt (HospNum);

-- Patients' deposits. Status 'A' open, 'U' used up, 'R' refunded.
CREATE TABLE tbPatientDeposit (
    DepositID INTEGER PRIMARY KEY,
    ORNumber TEXT NOT NULL COLLATE NOCASE,
    TransDate DATETIME NOT NULL,
    HospNum TEXT NOT NULL COLLATE NOCASE,
    IdNum TEXT COLLATE NOCASE,
    PatientName TEXT DEFAULT '' COLLATE NOCASE,
    RevenueID TEXT DEFAULT '' COLLATE NOCASE,
    Amount DECIMAL NOT NULL DEFAULT 0,
    Remarks TEXT DEFAULT '',
    UserID TEXT,
    Status TEXT NOT NULL DEFAULT 'A'
);
CREATE INDEX ixPatientDepositStatus ON tbPatientDeposit (Status, RevenueID);
CREATE INDEX ixPatientDepositHospNum ON tbPatientDeposit (HospNum);
