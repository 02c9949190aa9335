-- Procedure: sp_Nuclear_GetPrepaidPatientInfo
-- Database: NUCLEAR
-- Parameters: RefNum
-- The patient of the prepaid request with that reference (printed or not): the admission or visit
-- number, the patient, the room and its class ("OPD" for a visit), the address and the requesting
-- doctor; a blank name part is null. No row when no request has that reference.
SELECT r.IdNum AS IdNum,
       r.RefNum AS RefNum,
       r.HospNum AS HospNum,
       NULLIF(trim(m.LastName), '') AS LastName,
       NULLIF(trim(m.FirstName), '') AS FirstName,
       NULLIF(trim(m.MiddleName), '') AS MiddleName,
       COALESCE(NULLIF(ip.Age, ''), NULLIF(op.Age, ''), CAST(age_years(m.BirthDate, getdate()) AS TEXT)) AS Age,
       m.Sex AS Sex,
       CASE WHEN ip.IdNum IS NULL THEN 'OPD' ELSE COALESCE(ip.RoomID, '') END AS RoomID,
       CASE WHEN ip.IdNum IS NULL THEN 'OPD' ELSE rc.RoomClassID END AS RoomClassID,
       m.HouseStreet AS HouseStreet,
       m.Barangay AS Barangay,
       m.ZipCode AS ZipCode,
       a.Province AS Province,
       trim(d.LastName || ', ' || d.FirstName || ' ' || d.MiddleName) AS DoctorName
FROM tbNucPrepaidRequest AS r
LEFT JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = r.HospNum
LEFT JOIN PATIENT_DATA.tbPatient AS ip ON ip.IdNum = r.IdNum
LEFT JOIN PATIENT_DATA.tbOutPatient AS op ON op.IdNum = r.IdNum
LEFT JOIN BUILD_FILE.tbcoRoom AS rc ON rc.RoomID = ip.RoomID
LEFT JOIN BUILD_FILE.tbCoAddress AS a ON a.ZipCode = m.ZipCode
LEFT JOIN BUILD_FILE.tbCoDoctor AS d ON d.DoctorID = r.DoctorID
WHERE r.RefNum = trim(COALESCE(:RefNum, ''))
ORDER BY r.PrepaidID
LIMIT 1;
