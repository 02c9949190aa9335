-- Procedure: spNuclear_AddCashAsses
-- Database: NUCLEAR
-- Parameters: HospNum, IdNum, PatientName, TransDate DATETIME, RequestNum, ItemID, Amount MONEY, UserID, AssessmentNum, RevenueID, DeptCode, DoctorID, Quantity INT
-- Stores one assessed line under its assessment number, pending until the cashier collects it.
-- RevenueID is the line's class ("NU"/"HS", or "MD" for a fee), DeptCode "NU" for a fee and "" for
-- a procedure. A line request number already stored fails the call.
INSERT INTO tbNucCashAssessment (AssessmentNum, RequestNum, HospNum, IdNum, PatientName, TransDate, ItemID, Amount,
                                 Quantity, RevenueID, DeptCode, DoctorID, UserID, RecordStatus)
VALUES (trim(COALESCE(:AssessmentNum, '')), trim(COALESCE(:RequestNum, '')), trim(COALESCE(:HospNum, '')),
        trim(COALESCE(:IdNum, '')), COALESCE(:PatientName, ''), COALESCE(:TransDate, getdate()),
        trim(COALESCE(:ItemID, '')), COALESCE(:Amount, 0), COALESCE(:Quantity, 0), trim(COALESCE(:RevenueID, '')),
        trim(COALESCE(:DeptCode, '')), trim(COALESCE(:DoctorID, '')), :UserID, '');
