-- Per-workstation work tables: created as TEMP tables on every connection when it opens,
-- so two workstations never see each other's rows. Bare names reach them first.

-- The charge slip being printed: one row per line, refilled before each print; LineNo keeps the lines'
-- order.
CREATE TEMP TABLE tbNucChargeSlip (
    LineNo INTEGER PRIMARY KEY,
    ItemID TEXT,
    Particular TEXT,
    Quantity INTEGER,
    UnitPrice MONEY,
    Amount MONEY,
    UserID TEXT,
    RevenueID TEXT
);

-- The rights of the signed-in employee, one row per rights id.
CREATE TEMP TABLE tbNuclearDumpUserRights (
    EmployeeID TEXT,
    RightsID TEXT
);

-- Today's census of admitted patients, prepared just before the census reports.
CREATE TEMP TABLE tbCensus (
    CensusDate DATETIME,
    StationID TEXT,
    Station TEXT,
    RoomID TEXT,
    RoomClassID TEXT,
    HospNum TEXT,
    IdNum TEXT,
    PatientName TEXT,
    Sex TEXT,
    Age TEXT,
    AdmDate DATETIME,
    AttendingDoctor TEXT,
    Company TEXT,
    PatientType TEXT
);

-- The census summed by nursing station.
CREATE TEMP TABLE tbCensusByStation (
    CensusDate DATETIME,
    StationID TEXT,
    Station TEXT,
    Patients INTEGER,
    Admissions INTEGER,
    Discharges INTEGER
);

-- One row per admission with the census columns, for the census procedures, which keep the admissions
-- in the house at the end of their day and stamp the day.
CREATE TEMP VIEW vwCensusAdmission AS
SELECT COALESCE(r.StationID, '') AS StationID, COALESCE(s.Station, 'NO STATION') AS Station, p.RoomID,
       COALESCE(r.RoomClassID, '') AS RoomClassID, p.HospNum, p.IdNum,
       m.LastName || ', ' || m.FirstName || ' ' || m.MiddleName AS PatientName, m.Sex, p.Age, p.AdmDate,
       CASE WHEN d.DoctorID IS NULL THEN '' ELSE 'DR. ' || d.LastName || ', ' || d.FirstName END AS AttendingDoctor,
       CASE WHEN COALESCE(TRIM(p.AccountNum), '-') IN ('', '-') THEN 'PERSONAL' ELSE p.Company END AS Company,
       'I' AS PatientType, p.DcrDate
FROM PATIENT_DATA.tbPatient AS p
JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = p.HospNum
LEFT JOIN BUILD_FILE.tbcoRoom AS r ON r.RoomID = p.RoomID
LEFT JOIN BUILD_FILE.tbCoStation AS s ON s.StationID = r.StationID
LEFT JOIN BUILD_FILE.tbCoDoctor AS d ON d.DoctorID = p.DoctorID1;

-- The in-patient list: one row per admission in the columns the list shows (hospital and admission
-- numbers, name, billed date, the account's and the department's charging status, discharge date),
-- with the columns its four search procedures filter and order by.
CREATE TEMP VIEW vwNucInPatientList AS
SELECT m.HospNum AS "Hosp.No.", p.IdNum AS "Adm.No.",
       m.LastName || ', ' || m.FirstName || ' ' || m.MiddleName AS "Patient Name",
       p.BillingDate AS "Billed Date",
       CASE WHEN p.BillingDate IS NULL THEN 'Okey' ELSE 'Billed' END AS "Charging Status",
       CASE WHEN COALESCE(c.AskCashbasis, 0) <> 0 THEN 'Not Okey' ELSE 'Okey' END AS NucStatus,
       p.DcrDate AS DcrDate,
       m.LastName, m.FirstName, m.MiddleName, p.HospNum, p.IdNum, p.AdmDate
FROM PATIENT_DATA.tbPatient AS p
JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = p.HospNum
LEFT JOIN PATIENT_DATA.tbPatient2 AS c ON c.IdNum = p.IdNum;
