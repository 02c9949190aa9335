-- Procedure: spMedItem_SearchDrug
-- Database: INVENTORY
-- Parameters: ItemID TEXT, LocationID TEXT, ItemType TEXT
-- The medicine item component's item: one row when the item exists, is stocked at the location when
-- one is given, and is of the item type ('PH' medicine, 'CS' supply) when one is given. Status 'I'
-- is an inactive item.
SELECT m.ItemID, m.ItemName, m.Status, m.SellingPriceIn, m.SellingPriceOut
FROM INVENTORY.tbInvMaster AS m
WHERE m.ItemID = trim(COALESCE(:ItemID, ''))
  AND (trim(COALESCE(:ItemType, '')) = '' OR m.ItemType = trim(:ItemType))
  AND (trim(COALESCE(:LocationID, '')) = ''
       OR EXISTS (SELECT 1 FROM INVENTORY.tbInvStock AS s
                  WHERE s.ItemID = m.ItemID AND s.LocationID = trim(:LocationID)));
