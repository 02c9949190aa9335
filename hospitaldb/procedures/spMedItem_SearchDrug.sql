-- Procedure: spMedItem_SearchDrug
-- Database: INVENTORY
-- Parameters: ItemID, LocationID
-- The medicine item component's item: one row when the item exists and, given a stock location,
-- is stocked there. Status 'I' is an inactive item.
SELECT m.ItemID, m.ItemName, m.Status, m.SellingPriceIn, m.SellingPriceOut
FROM INVENTORY.tbInvMaster m
WHERE m.ItemID = trim(:ItemID)
  AND (COALESCE(trim(:LocationID), '') = ''
       OR EXISTS (SELECT 1 FROM INVENTORY.tbInvStock s
                  WHERE s.ItemID = m.ItemID AND s.LocationID = trim(:LocationID)));
