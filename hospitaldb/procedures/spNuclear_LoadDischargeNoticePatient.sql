-- Procedure: spNuclear_LoadDischargeNoticePatient
-- Database: NUCLEAR
-- Parameters: IdNum
-- One discharge notice in full: the admission and its patient, the ward's notice and, once the
-- department has cleared the patient, the clearance. UserID is then the clearing employee as
-- "(code) name"; it is null, like ClearDate and ClearRemarks, while the notice waits. No row when
-- the admission has no notice.
SELECT COALESCE(p.HospNum, '') AS HospNum,
       n.IdNum AS IdNum,
       p.AdmDate AS AdmDate,
       COALESCE(p.RoomID, '') AS RoomID,
       COALESCE(trim(d.LastName || ', ' || d.FirstName || ' ' || d.MiddleName), '') AS Doctor,
       COALESCE(m.LastName, '') AS LastName,
       COALESCE(m.FirstName, '') AS FirstName,
       COALESCE(m.MiddleName, '') AS MiddleName,
       n.NoticeDate AS NoticeDate,
       n.OrderedDate AS OrderedDate,
       COALESCE(n.DischargeNurse, '') AS DischargeNurse,
       COALESCE(n.Remarks, '') AS Remarks,
       c.ClearDate AS ClearDate,
       CASE WHEN c.IdNum IS NULL THEN NULL ELSE rtrim('(' || c.UserID || ') ' || COALESCE(u.Name, '')) END AS UserID,
       c.ClearRemarks AS ClearRemarks
FROM STATION.tbDischargeNotice AS n
LEFT JOIN PATIENT_DATA.tbPatient AS p ON p.IdNum = n.IdNum
LEFT JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = p.HospNum
LEFT JOIN BUILD_FILE.tbCoDoctor AS d ON d.DoctorID = p.DoctorID1
LEFT JOIN tbNucDischargeClearance AS c ON c.IdNum = n.IdNum
LEFT JOIN PASSWORD.tbPasswordMain AS u ON u.EmployeeID = c.UserID
WHERE n.IdNum = trim(COALESCE(:IdNum, ''));
