-- Procedure: sp_Nuclear_WardRequestStatus
-- Database: NUCLEAR
-- Parameters: PatientType, IdNum, RequestNum, RevenueID, ItemID
-- The ward's request rows of one requested item whatever their state, oldest first: CommID and
-- RecordStatus ('' still waiting, 'X' processed, 'R' revoked). A save that charges the item reads
-- them inside its transaction first; on a server the rows stay locked to its end, so no other
-- workstation processes or revokes them meanwhile.
-- This server text differs from the portable one only by FOR UPDATE: a transaction on a server does
-- not lock the database as the data folder's (begun IMMEDIATE) does, so the rows are locked here.
SELECT CommID, RecordStatus
-- Shared: WardRequestItem
ORDER BY CommID
FOR UPDATE;
