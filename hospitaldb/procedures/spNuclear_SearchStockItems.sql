-- Procedure: spNuclear_SearchStockItems
-- Database: NUCLEAR
-- Parameters: SearchText TEXT, LocationID TEXT
-- The stock items a charge line may take, for the item picker: active items whose code or name
-- starts with the text (case does not matter, matched literally; an empty text lists them all),
-- stocked at the location when one is given, by name, at most 500. Columns: 1 Description (the
-- name), 2 Code (what the picker returns), 3 Price (the in-patient selling price).
SELECT m.ItemName AS Description, m.ItemID AS Code, m.SellingPriceIn AS Price
FROM INVENTORY.tbInvMaster AS m
WHERE m.Status = 'A'
  AND ((m.ItemID >= trim(IFNULL(:SearchText, '')) AND m.ItemID < trim(IFNULL(:SearchText, '')) || char(1114111))
       OR (m.ItemName >= trim(IFNULL(:SearchText, '')) AND m.ItemName < trim(IFNULL(:SearchText, '')) || char(1114111)))
  AND (trim(IFNULL(:LocationID, '')) = ''
       OR EXISTS (SELECT 1 FROM INVENTORY.tbInvStock AS s
                  WHERE s.ItemID = m.ItemID AND s.LocationID = trim(:LocationID)))
ORDER BY m.ItemName, m.ItemID
LIMIT 500;
