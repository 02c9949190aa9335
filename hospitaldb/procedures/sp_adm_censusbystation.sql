-- Procedure: sp_adm_censusbystation
-- Database: PATIENT_DATA
-- Parameters: CensusDate, StationID
-- Prepares this workstation's census for a day as sp_adm_censusallpatient does (tbCensus), and its
-- summary by nursing station (tbCensusByStation): patients in the house at the end of the day,
-- admissions and discharges of the day, for every active station. StationID limits both to one
-- station; empty or null takes every station. The census-by-station report reads both right after.
-- Every part is a range read of an index: the open admissions and the later discharges for the house,
-- the day's admissions and discharges for the counts.
-- Shared: CensusFill

DELETE FROM tbCensusByStation;
INSERT INTO tbCensusByStation (CensusDate, StationID, Station, Patients, Admissions, Discharges)
SELECT to_date(:CensusDate), s.StationID, s.Station,
       (SELECT COUNT(*) FROM tbCensus AS c WHERE c.StationID = s.StationID),
       COALESCE(a.Admissions, 0), COALESCE(d.Discharges, 0)
FROM BUILD_FILE.tbCoStation AS s
LEFT JOIN (SELECT r.StationID, COUNT(*) AS Admissions
           FROM PATIENT_DATA.tbPatient AS p JOIN BUILD_FILE.tbcoRoom AS r ON r.RoomID = p.RoomID
           WHERE p.AdmDate >= substr(to_date(:CensusDate), 1, 10)
             AND p.AdmDate < substr(add_days(to_date(:CensusDate), 1), 1, 10)
           GROUP BY r.StationID) AS a ON a.StationID = s.StationID
LEFT JOIN (SELECT r.StationID, COUNT(*) AS Discharges
           FROM PATIENT_DATA.tbPatient AS p JOIN BUILD_FILE.tbcoRoom AS r ON r.RoomID = p.RoomID
           WHERE p.DcrDate >= substr(to_date(:CensusDate), 1, 10)
             AND p.DcrDate < substr(add_days(to_date(:CensusDate), 1), 1, 10)
           GROUP BY r.StationID) AS d ON d.StationID = s.StationID
WHERE s.Status = 'A' AND (COALESCE(:StationID, '') = '' OR s.StationID = :StationID)
ORDER BY s.Station;
