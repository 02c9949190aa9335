-- Procedure: sp_Nuclear_ResultEntry
-- Database: NUCLEAR
-- Parameters: RequestNum TEXT
-- One request line with what a result form shows of it: the patient (registered or walk-in), the
-- account, the admission's room and attending doctor, the requesting doctor, the exam, the request's
-- references and its status ("W" while a result is saved). While a result is saved its own
-- doctors stand in place of the request's (the attending doctor doubles as the cardiologist of a
-- perfusion study), so a saved result opens as it was saved. Doctors' names read "DR. LAST,FIRST
-- MIDDLE". Age is in whole years at the exam. No row for a number that is not a request's.
WITH req AS (
    SELECT * FROM tbNucMaster
    WHERE RequestNum = CASE WHEN is_digits(trim(COALESCE(:RequestNum, ''))) = 1
                            THEN CAST(trim(:RequestNum) AS BIGINT) END),
saved(AttendingDocCode, RequestDocCode) AS (
    SELECT s.AttendingDocCode, s.RequestDocCode FROM tbNucResult AS s JOIN req ON s.RequestNum = req.RequestNum
    WHERE req.RequestStatus = 'W' AND s.RevokeDate IS NULL
    UNION ALL
    SELECT a.AttendingDocCode, a.RequestDocCode FROM tbNucRadioResult AS a JOIN req ON a.RequestNum = req.RequestNum
    WHERE req.RequestStatus = 'W' AND a.RevokeDate IS NULL),
doctors AS (
    SELECT req.RequestNum,
           COALESCE((SELECT AttendingDocCode FROM saved LIMIT 1), adm.DoctorID1, opd.DoctorID1, '') AS AttendingCode,
           (SELECT AttendingDocCode FROM saved LIMIT 1) AS CardiologistCode,
           COALESCE((SELECT RequestDocCode FROM saved LIMIT 1), req.RequestDocCode, '') AS RequestingCode
    FROM req
    LEFT JOIN PATIENT_DATA.tbPatient AS adm ON adm.IdNum = req.IdNum
    LEFT JOIN PATIENT_DATA.tbOutPatient AS opd ON opd.IdNum = req.IdNum)
SELECT COALESCE(m.LastName, c.LastName, '') AS LastName,
       NULLIF(COALESCE(m.FirstName, c.FirstName, ''), '') AS FirstName,
       NULLIF(COALESCE(m.MiddleName, c.MiddleName, ''), '') AS MiddleName,
       COALESCE(adm.Company, opd.Company, '') AS Company,
       trim(trim(COALESCE(m.HouseStreet, c.HouseStreet, '') || ' ' || COALESCE(m.Barangay, c.Barangay, '')) || ' '
            || trim(COALESCE(z.Town, '') || ' ' || COALESCE(z.Province, ''))) AS Address,
       age_years(COALESCE(m.BirthDate, c.BirthDate), req.TransDate) AS Age,
       COALESCE(m.Sex, c.Sex, '') AS Sex,
       COALESCE(m.BirthDate, c.BirthDate) AS BirthDate,
       req.HospNum AS HospNum,
       req.IdNum AS IdNum,
       CASE req.PatientType WHEN 'I' THEN COALESCE(adm.RoomID, '') WHEN 'O' THEN 'OPD' ELSE '' END AS RoomID,
       req.TransDate AS TransDate,
       d.AttendingCode AS AttendingDocCode,
       CASE WHEN ad.DoctorID IS NULL THEN ''
            ELSE 'DR. ' || ad.LastName || ',' || ad.FirstName || ' ' || ad.MiddleName END AS AttendingDocName,
       COALESCE(d.CardiologistCode, '') AS CardiologistCode,
       CASE WHEN cd.DoctorID IS NULL THEN ''
            ELSE 'DR. ' || cd.LastName || ',' || cd.FirstName || ' ' || cd.MiddleName END AS Cardiologist,
       d.RequestingCode AS requestdoccode,
       CASE WHEN rd.DoctorID IS NULL THEN ''
            ELSE 'DR. ' || rd.LastName || ',' || rd.FirstName || ' ' || rd.MiddleName END AS RequestDocName,
       req.ItemID AS ItemID,
       e.NucExam AS NucExam,
       req.PatientType AS PatientType,
       req.RefNum AS RefNum,
       req.NurseRequestNum AS NurseRequestNum,
       req.RequestStatus AS requeststatus
FROM req
JOIN doctors AS d ON d.RequestNum = req.RequestNum
LEFT JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = req.HospNum
LEFT JOIN PATIENT_DATA.tbCashPatient AS c ON c.HospNum = req.HospNum AND m.HospNum IS NULL
LEFT JOIN BUILD_FILE.tbCoAddress AS z ON z.ZipCode = COALESCE(m.ZipCode, c.ZipCode)
LEFT JOIN PATIENT_DATA.tbPatient AS adm ON adm.IdNum = req.IdNum
LEFT JOIN PATIENT_DATA.tbOutPatient AS opd ON opd.IdNum = req.IdNum
LEFT JOIN BUILD_FILE.tbCoNucExam AS e ON e.NucExamID = req.ItemID
LEFT JOIN BUILD_FILE.tbCoDoctor AS ad ON ad.DoctorID = d.AttendingCode
LEFT JOIN BUILD_FILE.tbCoDoctor AS cd ON cd.DoctorID = d.CardiologistCode
LEFT JOIN BUILD_FILE.tbCoDoctor AS rd ON rd.DoctorID = d.RequestingCode;
