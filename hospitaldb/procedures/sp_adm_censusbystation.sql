-- Procedure: sp_adm_censusbystation
-- Database: PATIENT_DATA
-- Parameters: CensusDate, StationID
-- Prepares this workstation's census for a day as sp_adm_censusallpatient does (tbCensus), and its
-- summary by nursing station (tbCensusByStation): patients in the house at the end of the day,
-- admissions and discharges of the day, for every active station. StationID limits both to one
-- station; empty or null takes every station. The census-by-station report reads both right after.
DELETE FROM tbCensus;
INSERT INTO tbCensus (CensusDate, StationID, Station, RoomID, RoomClassID, HospNum, IdNum, PatientName, Sex, Age,
                           AdmDate, AttendingDoctor, Company, PatientType)
SELECT to_date(:CensusDate), StationID, Station, RoomID, RoomClassID, HospNum, IdNum, PatientName, Sex, Age,
       AdmDate, AttendingDoctor, Company, PatientType
FROM vwCensusAdmission
WHERE AdmDate < substr(add_days(to_date(:CensusDate), 1), 1, 10)
  AND (DcrDate IS NULL OR DcrDate >= substr(add_days(to_date(:CensusDate), 1), 1, 10))
  AND (COALESCE(:StationID, '') = '' OR StationID = :StationID);

DELETE FROM tbCensusByStation;
INSERT INTO tbCensusByStation (CensusDate, StationID, Station, Patients, Admissions, Discharges)
SELECT to_date(:CensusDate), s.StationID, s.Station,
       (SELECT COUNT(*) FROM tbCensus AS c WHERE c.StationID = s.StationID),
       (SELECT COUNT(*) FROM PATIENT_DATA.tbPatient AS p JOIN BUILD_FILE.tbcoRoom AS r ON r.RoomID = p.RoomID
        WHERE r.StationID = s.StationID AND p.AdmDate >= substr(to_date(:CensusDate), 1, 10)
          AND p.AdmDate < substr(add_days(to_date(:CensusDate), 1), 1, 10)),
       (SELECT COUNT(*) FROM PATIENT_DATA.tbPatient AS p JOIN BUILD_FILE.tbcoRoom AS r ON r.RoomID = p.RoomID
        WHERE r.StationID = s.StationID AND p.DcrDate >= substr(to_date(:CensusDate), 1, 10)
          AND p.DcrDate < substr(add_days(to_date(:CensusDate), 1), 1, 10))
FROM BUILD_FILE.tbCoStation AS s
WHERE s.Status = 'A' AND (COALESCE(:StationID, '') = '' OR s.StationID = :StationID)
ORDER BY s.Station;
