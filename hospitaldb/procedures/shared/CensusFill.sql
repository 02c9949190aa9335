-- This workstation's census of admitted patients for a day (tbCensus): every admission in the house
-- at the end of :CensusDate, with its station, room, attending doctor and account; :StationID limits
-- it to one nursing station, empty or null takes every station. In the house are the open admissions
-- and those discharged after the day, each read as a range of the discharge-date index, never the
-- whole admission history (the admission date is only checked on the rows found).
DELETE FROM tbCensus;
INSERT INTO tbCensus (CensusDate, StationID, Station, RoomID, RoomClassID, HospNum, IdNum, PatientName, Sex, Age,
                           AdmDate, AttendingDoctor, Company, PatientType)
SELECT to_date(:CensusDate), StationID, Station, RoomID, RoomClassID, HospNum, IdNum, PatientName, Sex, Age,
       AdmDate, AttendingDoctor, Company, PatientType
FROM vwCensusAdmission
WHERE DcrDate IS NULL AND AdmDate < substr(add_days(to_date(:CensusDate), 1), 1, 10)
  AND (COALESCE(:StationID, '') = '' OR StationID = :StationID)
UNION ALL
SELECT to_date(:CensusDate), StationID, Station, RoomID, RoomClassID, HospNum, IdNum, PatientName, Sex, Age,
       AdmDate, AttendingDoctor, Company, PatientType
FROM vwCensusAdmission
WHERE DcrDate >= substr(add_days(to_date(:CensusDate), 1), 1, 10)
  AND AdmDate || '' < substr(add_days(to_date(:CensusDate), 1), 1, 10)
  AND (COALESCE(:StationID, '') = '' OR StationID = :StationID);
