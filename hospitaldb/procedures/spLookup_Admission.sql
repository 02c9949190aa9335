-- Procedure: spLookup_Admission
-- Database: PATIENT_DATA
-- Parameters: IdNum
-- The person lookup's admission record: the admission with its patient, address, room, attending
-- doctor, account and history. One row when the admission number exists.
SELECT p.IdNum, p.HospNum, p.AdmDate, p.DcrDate, p.Age, p.Weight, p.Height, p.AccountNum, p.Company,
       p.RoomID, r.RoomClassID, p.DoctorID1,
       d.LastName AS DoctorLastName, d.FirstName AS DoctorFirstName, d.MiddleName AS DoctorMiddleName,
       m.LastName, m.FirstName, m.MiddleName, m.BirthDate, m.Sex,
       m.HouseStreet, m.Barangay, a.Town, a.Province
FROM PATIENT_DATA.tbPatient p
JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum
LEFT JOIN BUILD_FILE.tbcoRoom r ON r.RoomID = p.RoomID
LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = p.DoctorID1
LEFT JOIN BUILD_FILE.tbCoAddress a ON a.ZipCode = m.ZipCode
WHERE p.IdNum = :IdNum;
