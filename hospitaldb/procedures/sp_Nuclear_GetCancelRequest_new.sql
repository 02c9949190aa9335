-- Procedure: sp_Nuclear_GetCancelRequest_new
-- Database: NUCLEAR
-- Parameters: SearchText, Mode INT
-- The charged request lines that may still be cancelled: not cancelled yet ("R"), with an item code
-- and an amount. Mode 1 finds by the patient's last name ("LAST" or "LAST, FIRST", as the patient
-- searches do; an empty text finds nothing), 2 by hospital number, 3 by admission or visit number,
-- 4 by reference (charge slip, receipt or assessment number) or by the line's own request number,
-- the last three exactly (a number too long for a request number finds none). At most 500 lines, by
-- name (mode 1), then newest first. The request number stands in column 15; the columns named
-- "Adm. No." to "Trans. Date" are the header the cancellation is filled from. Patients come from the
-- patient master, walk-ins from the cash patients; the room is the admission's, "OPD" for visits and
-- walk-ins.
WITH typed(t) AS (SELECT trim(COALESCE(:SearchText, ''))),
found(RequestNum) AS (
    SELECT m.RequestNum
    FROM (SELECT a.HospNum, a.LastName, a.FirstName FROM PATIENT_DATA.tbMaster AS a
          UNION ALL
          SELECT c.HospNum, c.LastName, c.FirstName FROM PATIENT_DATA.tbCashPatient AS c) AS p
    JOIN tbNucMaster AS m ON m.HospNum = p.HospNum
    WHERE :Mode = 1 AND (SELECT t FROM typed) <> ''
      AND (p.LastName, p.FirstName) >= (search_last(:SearchText), search_first(:SearchText))
      AND (p.LastName, p.FirstName) < (search_last_end(:SearchText), search_first_end(:SearchText))
          AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_name(p.LastName, p.FirstName, :SearchText) <> 0)
    UNION ALL
    SELECT RequestNum FROM tbNucMaster WHERE :Mode = 2 AND HospNum = (SELECT t FROM typed) AND same_text(HospNum, (SELECT t FROM typed)) <> 0
    UNION ALL
    SELECT RequestNum FROM tbNucMaster WHERE :Mode = 3 AND IdNum = (SELECT t FROM typed) AND same_text(IdNum, (SELECT t FROM typed)) <> 0
    UNION ALL
    SELECT RequestNum FROM tbNucMaster WHERE :Mode = 4 AND RefNum = (SELECT t FROM typed) AND same_text(RefNum, (SELECT t FROM typed)) <> 0
    UNION ALL
    SELECT RequestNum FROM tbNucMaster
    WHERE :Mode = 4 AND RefNum <> (SELECT t FROM typed)
      AND RequestNum = (SELECT CASE WHEN is_digits(t) = 1 AND length(ltrim(t, '0')) <= 18 THEN CAST(t AS BIGINT) END
                         FROM typed)
)
SELECT COALESCE(pm.LastName, cp.LastName, '') AS "Last Name",
       COALESCE(pm.FirstName, cp.FirstName, '') AS "First Name",
       COALESCE(pm.MiddleName, cp.MiddleName, '') AS "Middle Name",
       CASE WHEN ip.IdNum IS NULL THEN 'OPD' ELSE COALESCE(ip.RoomID, '') END AS RoomID,
       COALESCE(CASE WHEN m.RevenueID = 'NU' THEN e.NucExam
                     WHEN m.RevenueID IN ('MD', 'FN') THEN d.LastName || ', ' || d.FirstName || ' ' || d.MiddleName
                     ELSE i.ItemName END, m.ItemID) AS Exam,
       m.TransDate AS "Trans. Date",
       m.RefNum AS RefNum,
       m.UserID AS UserID,
       m.HospNum AS "Hosp. No.",
       m.IdNum AS "Adm. No.",
       m.ItemID AS ItemID,
       m.RevenueID AS RevenueID,
       m.Amount AS Amount,
       COALESCE(m.NurseRequestNum, '') AS NurseRequestNum,
       m.RequestNum AS RequestNum
FROM found
JOIN tbNucMaster AS m ON m.RequestNum = found.RequestNum
LEFT JOIN PATIENT_DATA.tbMaster AS pm ON pm.HospNum = m.HospNum
LEFT JOIN PATIENT_DATA.tbCashPatient AS cp ON cp.HospNum = m.HospNum
LEFT JOIN PATIENT_DATA.tbPatient AS ip ON ip.IdNum = m.IdNum
LEFT JOIN BUILD_FILE.tbCoNucExam AS e ON e.NucExamID = m.ItemID
LEFT JOIN BUILD_FILE.tbCoDoctor AS d ON d.DoctorID = m.ItemID
LEFT JOIN INVENTORY.tbInvMaster AS i ON i.ItemID = m.ItemID
WHERE m.RequestStatus <> 'R' AND m.ItemID <> '' AND m.Amount <> 0
ORDER BY CASE WHEN :Mode = 1 THEN COALESCE(pm.LastName, cp.LastName) END,
         CASE WHEN :Mode = 1 THEN COALESCE(pm.FirstName, cp.FirstName) END,
         m.TransDate DESC, m.RequestNum DESC
LIMIT 500;
