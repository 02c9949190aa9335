-- Procedure: sp_Nuclear_WardRequestStatus
-- Database: NUCLEAR
-- Parameters: PatientType, IdNum, RequestNum, RevenueID, ItemID
-- The ward's request rows of one requested item whatever their state, oldest first: CommID and
-- RecordStatus ('' still waiting, 'X' processed, 'R' revoked). A save that charges the item reads
-- them inside its transaction first; on a server the rows stay locked to its end, so no other
-- workstation processes or revokes them meanwhile.
SELECT CommID, RecordStatus
-- Shared: WardRequestItem
ORDER BY CommID;
