-- Procedure: spMedList_SearchItems
-- Database: INVENTORY
-- Parameters: SearchText TEXT, LocationID TEXT, ItemType TEXT
-- The medicine list component's pick list: active items whose name starts with the text (case does
-- not matter, matched literally through the name index; an empty text lists them all), of the item
-- type when one is given ('PH' medicine, 'CS' supply), stocked at the location when one is given,
-- by name, at most 500. Columns: Code, Description (shown by the pick list).
SELECT m.ItemID AS Code, m.ItemName AS Description
FROM INVENTORY.tbInvMaster AS m
WHERE m.Status = 'A'
  AND m.ItemName >= trim(COALESCE(:SearchText, ''))
  AND m.ItemName < prefix_end(trim(COALESCE(:SearchText, '')))
  AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_text(m.ItemName, trim(COALESCE(:SearchText, ''))) <> 0)
  AND (trim(COALESCE(:ItemType, '')) = '' OR m.ItemType = trim(:ItemType))
  AND (trim(COALESCE(:LocationID, '')) = ''
       OR EXISTS (SELECT 1 FROM INVENTORY.tbInvStock AS s
                  WHERE s.ItemID = m.ItemID AND s.LocationID = trim(:LocationID)))
ORDER BY m.ItemName, m.ItemID
LIMIT 500;
