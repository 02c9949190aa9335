-- Procedure: sp_adm_censusallpatient
-- Database: PATIENT_DATA
-- Parameters: CensusDate, StationID
-- Prepares this workstation's census of admitted patients for a day (any date text the program
-- writes): every admission in the house at the end of that day, with its station, room, attending
-- doctor and account. StationID limits it to one nursing station; empty or null takes every station.
-- The all-patient census report reads tbCensus right after.
DELETE FROM temp.tbCensus;
INSERT INTO temp.tbCensus (CensusDate, StationID, Station, RoomID, RoomClassID, HospNum, IdNum, PatientName, Sex, Age,
                           AdmDate, AttendingDoctor, Company, PatientType)
SELECT to_date(:CensusDate), IFNULL(r.StationID, ''), IFNULL(s.Station, 'NO STATION'), p.RoomID, IFNULL(r.RoomClassID, ''),
       p.HospNum, p.IdNum, m.LastName || ', ' || m.FirstName || ' ' || m.MiddleName, m.Sex, p.Age, p.AdmDate,
       CASE WHEN d.DoctorID IS NULL THEN '' ELSE 'DR. ' || d.LastName || ', ' || d.FirstName END,
       CASE WHEN IFNULL(TRIM(p.AccountNum), '-') IN ('', '-') THEN 'PERSONAL' ELSE p.Company END, 'I'
FROM PATIENT_DATA.tbPatient AS p
JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = p.HospNum
LEFT JOIN BUILD_FILE.tbcoRoom AS r ON r.RoomID = p.RoomID
LEFT JOIN BUILD_FILE.tbCoStation AS s ON s.StationID = r.StationID
LEFT JOIN BUILD_FILE.tbCoDoctor AS d ON d.DoctorID = p.DoctorID1
WHERE p.AdmDate < date(to_date(:CensusDate), '+1 day')
  AND (p.DcrDate IS NULL OR p.DcrDate >= date(to_date(:CensusDate), '+1 day'))
  AND (IFNULL(:StationID, '') = '' OR r.StationID = :StationID);
