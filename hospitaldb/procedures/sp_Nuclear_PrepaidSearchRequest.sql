-- Procedure: sp_Nuclear_PrepaidSearchRequest
-- Database: NUCLEAR
-- Parameters: RevenueID
-- The pending prepaid requests of a revenue id (those whose request form has not been printed), one
-- line per request (its reference, the "CS No."), oldest first. Twelve columns; the seventh, "CS No.",
-- is the key the request's patient is read by, and the eighth is the request's first line (kept out
-- of sight by the list).
-- Columns: Exams INT, Amount MONEY
SELECT g.RequestDate AS "Request Date",
       COALESCE(m.LastName, '') AS "Last Name",
       COALESCE(m.FirstName, '') AS "First Name",
       g.HospNum AS "Hosp. No.",
       CASE WHEN ip.IdNum IS NULL THEN 'OPD' ELSE COALESCE(ip.RoomID, '') END AS Room,
       g.IdNum AS "Adm./Visit No.",
       g.RefNum AS "CS No.",
       g.PrepaidID AS PrepaidID,
       COALESCE(trim(d.LastName || ', ' || d.FirstName || ' ' || d.MiddleName), '') AS "Requesting Doctor",
       g.Exams AS Exams,
       g.Amount AS Amount,
       COALESCE(g.UserID, '') AS "Requested By"
FROM (SELECT r.RefNum, r.IdNum, r.HospNum, MIN(r.RequestDate) AS RequestDate, MIN(r.PrepaidID) AS PrepaidID,
             MAX(r.DoctorID) AS DoctorID, COUNT(*) AS Exams, CAST(SUM(r.Amount) AS BIGINT) AS Amount, MAX(r.UserID) AS UserID
      FROM tbNucPrepaidRequest AS r
      WHERE r.RevenueID = trim(COALESCE(:RevenueID, '')) AND r.PrintStatus = 0
      GROUP BY r.RefNum, r.IdNum, r.HospNum) AS g
LEFT JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = g.HospNum
LEFT JOIN PATIENT_DATA.tbPatient AS ip ON ip.IdNum = g.IdNum
LEFT JOIN BUILD_FILE.tbCoDoctor AS d ON d.DoctorID = g.DoctorID
ORDER BY g.RequestDate, g.RefNum;
