-- Procedure: spNuclearcommsearchexam
-- Database: NUCLEAR
-- Parameters: IdNum TEXT
-- The ward's pending nuclear-medicine requests of one out-patient visit, for the out-patient
-- request's ward-request mode: ItemID, Exam, Amount, Quantity and RequestNum (the ward's request
-- number), in the order the ward made them. Rows already processed or cancelled are left out.
SELECT c.ItemID, c.Description AS Exam, c.Amount, c.Quantity, c.RequestNum
FROM STATION.tbNurseCommunicationFile AS c
WHERE c.IdNum = trim(COALESCE(:IdNum, ''))
  AND c.PatientType = 'O'
  AND c.RevenueID = 'NU'
  AND c.RecordStatus = ''
ORDER BY c.RequestDate, c.CommID;
