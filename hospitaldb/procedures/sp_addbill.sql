-- Procedure: sp_addbill
-- Database: NUCLEAR
-- Parameters: PatientType, IdNum, TransDate DATETIME, RefNum, ItemID, Amount MONEY, RevenueID, UserID, Quantity INT, DeptCode, TransFlag, HospNum
-- Posts one line to a patient's bill. Twelve values post a charge; eleven (no hospital number, a
-- negative amount and "D" as value 11) post its reversal. Without a hospital number the line takes
-- the admission's or visit's own.
INSERT INTO BILLING.tbPatientCharges (PatientType, IdNum, HospNum, TransDate, RefNum, ItemID, RevenueID, Quantity,
                                      Amount, DeptCode, TransFlag, UserID)
VALUES (trim(COALESCE(:PatientType, 'I')), trim(COALESCE(:IdNum, '')),
        COALESCE(NULLIF(trim(:HospNum), ''),
                 (SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IdNum = trim(:IdNum)),
                 (SELECT HospNum FROM PATIENT_DATA.tbOutPatient WHERE IdNum = trim(:IdNum))),
        COALESCE(:TransDate, getdate()), trim(COALESCE(:RefNum, '')), trim(COALESCE(:ItemID, '')),
        trim(COALESCE(:RevenueID, '')), COALESCE(:Quantity, 0), COALESCE(:Amount, 0), trim(COALESCE(:DeptCode, '')),
        trim(COALESCE(:TransFlag, '')), :UserID);
