-- Procedure: sp_Nuclear_SearchRevenue
-- Database: NUCLEAR
-- Parameters: Mode TEXT, Code TEXT
-- Columns: recCount INTEGER
-- A revenue centre (department) by its code. Mode '1': the centre whose code is the text (case does
-- not matter) with RevenueID, Revenue, WithItems, SearchInventory, LocationID and InvCode. Mode '2':
-- one row whose recCount counts the centres that the code picker (spNuclear_SearchRevenue mode '0')
-- lists for the text.
SELECT r.RevenueID, r.Revenue, r.WithItems, r.SearchInventory, r.LocationID, r.InvCode, NULL AS recCount
FROM BUILD_FILE.tbCoRevenueCode AS r
WHERE COALESCE(:Mode, '') = '1' AND r.RevenueID = trim(COALESCE(:Code, ''))
UNION ALL
SELECT NULL, NULL, NULL, NULL, NULL, NULL, count(*)
FROM BUILD_FILE.tbCoRevenueCode AS r
WHERE COALESCE(:Mode, '') = '2'
  AND ((r.RevenueID >= trim(COALESCE(:Code, '')) AND r.RevenueID < prefix_end(trim(COALESCE(:Code, ''))) AND ((SELECT plain_text(:Code)) <> 0 OR starts_text(r.RevenueID, trim(COALESCE(:Code, ''))) <> 0))
       OR (r.Revenue >= trim(COALESCE(:Code, '')) AND r.Revenue < prefix_end(trim(COALESCE(:Code, ''))) AND ((SELECT plain_text(:Code)) <> 0 OR starts_text(r.Revenue, trim(COALESCE(:Code, ''))) <> 0)))
HAVING COALESCE(:Mode, '') = '2';
