-- Procedure: sp_addnurselogbook
-- Database: NUCLEAR
-- Parameters: HospNum, IdNum, ItemID, Description, Amount MONEY, UserID, ProcessBy, ReferenceNum, RevenueID, PatientType, RequestNum, Quantity MONEY
-- Writes a department charge into the ward's log book, already processed ("X") under its charge
-- slip, so the ward sees what was done for its patient; a result save and a cancellation later find
-- it by admission and request number. The type letter comes from the number as in sp_Nuclear_AddRequest.
INSERT INTO STATION.tbNurseLogBook (HospNum, IdNum, PatientType, RequestType, RevenueID, ItemID, Description, Quantity,
                                    Amount, RequestNum, ReferenceNum, RecordStatus, UserID, RequestDate, ProcessBy,
                                    ProcessDate)
VALUES (trim(COALESCE(:HospNum, '')), trim(COALESCE(:IdNum, '')),
        CASE WHEN EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatient WHERE IdNum = trim(:IdNum)) THEN 'I'
             WHEN EXISTS (SELECT 1 FROM PATIENT_DATA.tbOutPatient WHERE IdNum = trim(:IdNum)) THEN 'O'
             ELSE trim(COALESCE(:PatientType, 'I')) END,
        '', trim(COALESCE(:RevenueID, '')), trim(COALESCE(:ItemID, '')), trim(COALESCE(:Description, '')),
        COALESCE(:Quantity, 0), COALESCE(:Amount, 0), trim(COALESCE(:RequestNum, '')), trim(COALESCE(:ReferenceNum, '')), 'X',
        :UserID, getdate(), :ProcessBy, getdate());
