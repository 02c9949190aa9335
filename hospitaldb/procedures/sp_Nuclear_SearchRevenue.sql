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
WHERE IFNULL(:Mode, '') = '1' AND r.RevenueID = trim(IFNULL(:Code, ''))
UNION ALL
SELECT NULL, NULL, NULL, NULL, NULL, NULL, count(*)
FROM BUILD_FILE.tbCoRevenueCode AS r
WHERE IFNULL(:Mode, '') = '2'
  AND ((r.RevenueID >= trim(IFNULL(:Code, '')) AND r.RevenueID < trim(IFNULL(:Code, '')) || char(1114111))
       OR (r.Revenue >= trim(IFNULL(:Code, '')) AND r.Revenue < trim(IFNULL(:Code, '')) || char(1114111)))
HAVING IFNULL(:Mode, '') = '2';
