-- Procedure: spNuclear_SearchRevenue
-- Database: NUCLEAR
-- Parameters: Mode TEXT, SearchText TEXT
-- The revenue centres for the code picker. Mode '0': the centres whose code or name starts with the
-- text (case does not matter, matched literally; an empty text lists them all), by name: 1 Revenue
-- (the name, shown in the search box), 2 RevenueID (the code the picker returns). Mode '1': the centre
-- whose code is the text, with RevenueID, Revenue, WithItems, SearchInventory, LocationID and InvCode.
SELECT Revenue, RevenueID, WithItems, SearchInventory, LocationID, InvCode
FROM (
    SELECT r.Revenue, r.RevenueID, r.WithItems, r.SearchInventory, r.LocationID, r.InvCode
    FROM BUILD_FILE.tbCoRevenueCode AS r
    WHERE COALESCE(:Mode, '') = '1' AND r.RevenueID = trim(COALESCE(:SearchText, '')) AND same_text(r.RevenueID, trim(COALESCE(:SearchText, ''))) <> 0
    UNION ALL
    SELECT r.Revenue, r.RevenueID, r.WithItems, r.SearchInventory, r.LocationID, r.InvCode
    FROM BUILD_FILE.tbCoRevenueCode AS r
    WHERE COALESCE(:Mode, '') = '0'
      AND ((r.RevenueID >= trim(COALESCE(:SearchText, ''))
            AND r.RevenueID < prefix_end(trim(COALESCE(:SearchText, '')))
            AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_text(r.RevenueID, trim(COALESCE(:SearchText, ''))) <> 0))
           OR (r.Revenue >= trim(COALESCE(:SearchText, ''))
               AND r.Revenue < prefix_end(trim(COALESCE(:SearchText, '')))
               AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_text(r.Revenue, trim(COALESCE(:SearchText, ''))) <> 0)))) AS found
ORDER BY Revenue, RevenueID;
