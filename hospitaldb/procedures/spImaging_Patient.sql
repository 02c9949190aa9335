-- Procedure: spImaging_Patient
-- Database: PATIENT_DATA
-- Parameters: Kind TEXT, IdNum TEXT
-- The imaging lookup's record of the patient picked: kind '205' an admission with its room and room
-- class, any other kind an out-patient visit. One row when the number exists. Company is the account
-- as the charge windows show it: an admission's account number ("Personal" for the personal account
-- " - "), a visit's company.
SELECT p.IdNum, p.HospNum, m.LastName, m.FirstName, m.MiddleName, p.Age, m.BirthDate, m.Sex,
       p.RoomID, r.RoomClassID,
       CASE WHEN p.AccountNum = ' - ' THEN 'Personal' ELSE COALESCE(p.AccountNum, '') END AS Company
FROM PATIENT_DATA.tbPatient AS p
JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = p.HospNum
LEFT JOIN BUILD_FILE.tbcoRoom AS r ON r.RoomID = p.RoomID
WHERE COALESCE(:Kind, '') = '205' AND p.IdNum = trim(:IdNum)
UNION ALL
SELECT o.IdNum, o.HospNum, m.LastName, m.FirstName, m.MiddleName, o.Age, m.BirthDate, m.Sex,
       '' AS RoomID, '' AS RoomClassID, COALESCE(o.Company, '') AS Company
FROM PATIENT_DATA.tbOutPatient AS o
JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = o.HospNum
WHERE COALESCE(:Kind, '') <> '205' AND o.IdNum = trim(:IdNum);
