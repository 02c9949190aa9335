-- Procedure: sp_Nuclear_AddRequest
-- Database: NUCLEAR
-- Parameters: HospNum, IdNum, RequestNum INT, ItemID, Amount MONEY, RequestDocCode, PatientType, RefNum, UserID, NurseRequestNum, Reserved11, Quantity INT, Reserved13, RevenueID
-- Stores one request line under its reference (charge slip "C<n>J", receipt "OR..." or assessment),
-- timed by the server clock. Callers send the type letter "I" for every patient, so the stored type
-- comes from the number: an admission is "I", an out-patient visit "O", any other number (a walk-in)
-- "W". A request number already stored fails the call.
INSERT INTO main.tbNucMaster (RequestNum, HospNum, IdNum, PatientType, ItemID, RevenueID, Quantity, Amount,
                              RequestDocCode, RefNum, NurseRequestNum, UserID, TransDate, RequestStatus)
VALUES (:RequestNum, trim(IFNULL(:HospNum, '')), trim(IFNULL(:IdNum, '')),
        CASE WHEN EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatient WHERE IdNum = trim(:IdNum)) THEN 'I'
             WHEN EXISTS (SELECT 1 FROM PATIENT_DATA.tbOutPatient WHERE IdNum = trim(:IdNum)) THEN 'O'
             ELSE 'W' END,
        trim(IFNULL(:ItemID, '')), trim(IFNULL(:RevenueID, '')), IFNULL(:Quantity, 0), IFNULL(:Amount, 0),
        trim(IFNULL(:RequestDocCode, '')), trim(IFNULL(:RefNum, '')), trim(IFNULL(:NurseRequestNum, '')), :UserID,
        getdate(), '');
