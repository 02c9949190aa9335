-- Procedure: spMedItem_Locations
-- Database: INVENTORY
-- Parameters: (none)
-- The stock locations the medicine components serve; reading them proves the inventory is reachable.
SELECT LocationID, Location FROM INVENTORY.tbInvLocation ORDER BY LocationID;
