-- Procedure: sp_Nuclear_NurseCommunication
-- Database: NUCLEAR
-- Parameters: (none)
-- The ward requests still pending for the department (revenue id NU, no status yet), oldest first:
-- RequestDate, Adm.No. (the patient's IdNum), Patient Name, Room ID, ExamCode, Exam Description,
-- Remarks (the ward's), UserID (the requesting nurse), PatientType, RequestNum (the ward's number),
-- HospNum, Classification. The main window's poll counts the rows.
SELECT w.RequestDate AS RequestDate,
       w.IdNum AS "Adm.No.",
       trim(COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '')) AS "Patient Name",
       w.RoomID AS "Room ID",
       w.ItemID AS ExamCode,
       w.Description AS "Exam Description",
       w.Remarks AS Remarks,
       w.UserID AS UserID,
       w.PatientType AS PatientType,
       w.RequestNum AS RequestNum,
       w.HospNum AS HospNum,
       w.Classification AS Classification
FROM STATION.tbNurseCommunicationFile AS w
LEFT JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = w.HospNum
WHERE w.RevenueID = 'NU' AND w.RecordStatus = ''
ORDER BY w.RequestDate, w.CommID;
