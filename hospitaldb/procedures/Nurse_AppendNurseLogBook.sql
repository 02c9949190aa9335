-- Procedure: Nurse_AppendNurseLogBook
-- Database: STATION
-- Parameters: HospNum TEXT, IdNum TEXT, PatientType TEXT, ItemID TEXT, Amount MONEY, Quantity MONEY, DosageID TEXT, RequestType TEXT, RequestDate DATETIME, RequestTypeAgain TEXT, DoctorID TEXT, Spare12 TEXT, UserID TEXT, Remarks TEXT, Description TEXT, DeptID TEXT, Flag TEXT, Spare18 TEXT, Spare19 TEXT, Spare20 TEXT, Spare21 TEXT, Spare22 INT
-- One line of a department's pharmacy ("PH") or central-supply ("CS") request for a patient, waiting
-- in the ward log book for the pharmacy or the supply room to process it. The request type is also
-- the revenue that will charge the item. Values 10, 12 and 17 to 22 are the suite's fixed fields.
INSERT INTO STATION.tbNurseLogBook (HospNum, IdNum, PatientType, RequestType, RevenueID, DeptID, ItemID, Description,
                                    Quantity, Amount, DosageID, DoctorID, Remarks, RecordStatus, UserID, RequestDate)
VALUES (trim(COALESCE(:HospNum, '')), trim(COALESCE(:IdNum, '')), trim(COALESCE(:PatientType, 'I')),
        trim(COALESCE(:RequestType, '')), trim(COALESCE(:RequestType, '')), trim(COALESCE(:DeptID, '')),
        trim(COALESCE(:ItemID, '')), trim(COALESCE(:Description, '')), COALESCE(:Quantity, 0), COALESCE(:Amount, 0),
        trim(COALESCE(:DosageID, '')), trim(COALESCE(:DoctorID, '')), trim(COALESCE(:Remarks, '')), '', :UserID,
        COALESCE(:RequestDate, getdate()));
