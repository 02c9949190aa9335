-- Procedure: sp_Nuclear_AddRequest
-- Database: NUCLEAR
-- Parameters: HospNum, IdNum, RequestNum INT, ItemID, Amount MONEY, RequestDocCode, PatientType, RefNum, UserID, NurseRequestNum, Reserved11, Quantity INT, Reserved13, RevenueID
-- Stores one request line under its reference (charge slip "C<n>J", receipt "OR..." or assessment),
-- timed by the server clock. Callers send the type letter "I" for every patient, so the stored type
-- comes from the number: an admission is "I", an out-patient visit "O", any other number (a walk-in)
-- "W". A request number already stored fails the call.
INSERT INTO tbNucMaster (RequestNum, HospNum, IdNum, PatientType, ItemID, RevenueID, Quantity, Amount,
                              RequestDocCode, RefNum, NurseRequestNum, UserID, TransDate, RequestStatus)
VALUES (:RequestNum, trim(COALESCE(:HospNum, '')), trim(COALESCE(:IdNum, '')),
        CASE WHEN EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatient WHERE IdNum = trim(:IdNum)) THEN 'I'
             WHEN EXISTS (SELECT 1 FROM PATIENT_DATA.tbOutPatient WHERE IdNum = trim(:IdNum)) THEN 'O'
             ELSE 'W' END,
        trim(COALESCE(:ItemID, '')), trim(COALESCE(:RevenueID, '')), COALESCE(:Quantity, 0), COALESCE(:Amount, 0),
        trim(COALESCE(:RequestDocCode, '')), trim(COALESCE(:RefNum, '')), trim(COALESCE(:NurseRequestNum, '')), :UserID,
        getdate(), '');
