-- Procedure: sp_Nuclear_commsearchexam
-- Database: NUCLEAR
-- Parameters: IdNum TEXT, Classification TEXT
-- The pending ward requests of one admission and classification, for the request window's
-- ward-request mode: RevenueID, ItemID, Exam, Amount, Quantity and RequestNum (the ward's request
-- number), in the order the ward made them. Rows already processed or cancelled are left out.
SELECT c.RevenueID, c.ItemID, c.Description AS Exam, c.Amount, c.Quantity, c.RequestNum
FROM STATION.tbNurseCommunicationFile AS c
WHERE c.IdNum = trim(COALESCE(:IdNum, ''))
  AND COALESCE(c.Classification, '') = trim(COALESCE(:Classification, ''))
  AND c.RecordStatus = ''
ORDER BY c.RequestDate, c.CommID;
