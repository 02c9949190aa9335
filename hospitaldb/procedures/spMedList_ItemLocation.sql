-- Procedure: spMedList_ItemLocation
-- Database: INVENTORY
-- Parameters: ItemID TEXT
-- The stock location an item is issued from when the caller named none: the one holding most of
-- it (the lowest location code on a tie). No row when the item is stocked nowhere.
SELECT s.LocationID
FROM INVENTORY.tbInvStock AS s
WHERE s.ItemID = trim(COALESCE(:ItemID, ''))
ORDER BY s.OnHand DESC, s.LocationID
LIMIT 1;
