-- Procedure: sp_Nuclear_CancelResult
-- Database: NUCLEAR
-- Parameters: RequestNum INT
-- Revokes the saved result of one request, whichever form saved it: the case number is freed in
-- both log books (status "R"), the saved result (general, renal, perfusion or radio-immunoassay) is
-- marked revoked, and the request gets back the status it had before the result. Returns the
-- request's number when it had a saved result to revoke, no row when it had none (nothing is changed
-- then).
UPDATE tbNucLogBook SET Status = 'R'
WHERE RequestNum = :RequestNum AND Status <> 'R'
  AND EXISTS (SELECT 1 FROM tbNucMaster WHERE RequestNum = :RequestNum AND RequestStatus = 'W');
UPDATE STATION.tbNucLogBook SET Status = 'R'
WHERE RequestNum = :RequestNum AND Status <> 'R'
  AND EXISTS (SELECT 1 FROM tbNucMaster WHERE RequestNum = :RequestNum AND RequestStatus = 'W');
UPDATE tbNucResult SET RevokeDate = getdate()
WHERE RequestNum = :RequestNum AND RevokeDate IS NULL
  AND EXISTS (SELECT 1 FROM tbNucMaster WHERE RequestNum = :RequestNum AND RequestStatus = 'W');
UPDATE tbNucRadioResult SET RevokeDate = getdate()
WHERE RequestNum = :RequestNum AND RevokeDate IS NULL
  AND EXISTS (SELECT 1 FROM tbNucMaster WHERE RequestNum = :RequestNum AND RequestStatus = 'W');
UPDATE tbNucMaster SET RequestStatus = COALESCE(StatusBeforeResult, ''), StatusBeforeResult = NULL
WHERE RequestNum = :RequestNum AND RequestStatus = 'W'
RETURNING RequestNum;
