-- The end of every result save: the request's case number in the department's log book (one entry
-- per saved result; an edit renumbers it) and the request's status "W", remembering the status it
-- replaces. Uses :CaseNumber, :HospNum, :IdNum, :ItemID, :UserID and :RequestNum.
UPDATE tbNucLogBook
SET CaseNumber = trim(COALESCE(:CaseNumber, '')), HospNum = trim(COALESCE(:HospNum, '')),
    IdNum = trim(COALESCE(:IdNum, '')), ItemID = trim(COALESCE(:ItemID, '')), UserID = trim(COALESCE(:UserID, '')),
    TransDate = getdate()
WHERE RequestNum = :RequestNum AND Status <> 'R';
INSERT INTO tbNucLogBook (CaseNumber, Status, RequestNum, HospNum, IdNum, ItemID, UserID, TransDate)
SELECT trim(COALESCE(:CaseNumber, '')), '', :RequestNum, trim(COALESCE(:HospNum, '')), trim(COALESCE(:IdNum, '')),
       trim(COALESCE(:ItemID, '')), trim(COALESCE(:UserID, '')), getdate()
WHERE NOT EXISTS (SELECT 1 FROM tbNucLogBook WHERE RequestNum = :RequestNum AND Status <> 'R');
UPDATE tbNucMaster
SET StatusBeforeResult = CASE WHEN RequestStatus = 'W' THEN StatusBeforeResult ELSE RequestStatus END,
    RequestStatus = 'W'
WHERE RequestNum = :RequestNum;
