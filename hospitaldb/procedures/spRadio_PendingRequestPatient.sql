-- Procedure: spRadio_PendingRequestPatient
-- Database: RADIOLOGY
-- Parameters: IdNum, RevenueID
-- Whether an admission still has work waiting in a department: a row for each of its requested
-- exams of that revenue with neither a result nor a cancellation (therapies, which get no result,
-- left out), and for each ward request to that department not processed yet. No row: nothing waits.
SELECT CAST(m.RequestNum AS TEXT) AS RequestNum, 'REQUEST' AS Kind
FROM tbNucMaster AS m
LEFT JOIN BUILD_FILE.tbCoNucExam AS e ON e.NucExamID = m.ItemID
WHERE m.IdNum = trim(COALESCE(:IdNum, '')) AND m.RevenueID = trim(COALESCE(:RevenueID, ''))
  AND m.RequestStatus = '' AND COALESCE(e.FormType, '') <> 'T'
UNION ALL
SELECT w.RequestNum, 'WARD REQUEST'
FROM STATION.tbNurseCommunicationFile AS w
WHERE w.IdNum = trim(COALESCE(:IdNum, '')) AND w.RevenueID = trim(COALESCE(:RevenueID, ''))
  AND w.RecordStatus = '';
