-- Procedure: spNuclear_LoadDischargeNotice
-- Database: NUCLEAR
-- Parameters: (none)
-- The wards' discharge notices the department works on: every notice it has not cleared yet, and the
-- cleared ones of patients still in the house, oldest notice first. ClearDate is null until the
-- department clears the patient. The notices are looked for among those without the department's mark
-- and those of the open admissions, each a range of an index, rather than among every notice ever.
WITH listed AS (
    SELECT w.IdNum, w.NoticeDate, w.DischargeNurse
    FROM STATION.tbDischargeNotice AS w
    WHERE w.NucCleared = 0
    UNION ALL
    SELECT w.IdNum, w.NoticeDate, w.DischargeNurse
    FROM PATIENT_DATA.tbPatient AS h
    JOIN STATION.tbDischargeNotice AS w ON w.IdNum = h.IdNum
    WHERE h.DcrDate IS NULL AND w.NucCleared <> 0
)
SELECT trim(COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, ''))
           AS PatientName,
       COALESCE(p.RoomID, '') AS RoomID,
       n.IdNum AS IdNum,
       COALESCE(n.DischargeNurse, '') AS DischargeNurse,
       n.NoticeDate AS NoticeDate,
       c.ClearDate AS ClearDate
FROM listed AS n
LEFT JOIN PATIENT_DATA.tbPatient AS p ON p.IdNum = n.IdNum
LEFT JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = p.HospNum
LEFT JOIN tbNucDischargeClearance AS c ON c.IdNum = n.IdNum
WHERE c.IdNum IS NULL OR (p.IdNum IS NOT NULL AND p.DcrDate IS NULL)
ORDER BY n.NoticeDate, n.IdNum;
