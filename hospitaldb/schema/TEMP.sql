-- Per-workstation work tables: created as TEMP tables on every connection when it opens,
-- so two workstations never see each other's rows. Bare names reach them first.

-- The charge slip being printed: one row per line, refilled before each print.
CREATE TEMP TABLE tbNucChargeSlip (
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
