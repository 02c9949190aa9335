-- Procedure: sp_AppendStockCard
-- Database: NUCLEAR
-- Parameters: TransType, HospNum, IdNum, ItemID, TransDate DATETIME, ReversalType, RefNum, Quantity INT, Amount MONEY, UserID TEXT, Remarks, LocationID
-- The stock-card reversal of a cancelled stock line: one line of negative quantity and amount under
-- the same reference, item and patient as the posting it reverses, at that posting's location, room
-- and source, so the two net to nothing wherever the item was issued from. With no posting found it
-- goes to the location given. The type, reversal type and remarks ("PC", "PC", "PRN") are kept as sent.
INSERT INTO INVENTORY.tbInvStockCard (LocationID, ItemID, HospNum, IdNum, TransDate, RefNum, TransType, Quantity,
                                      Amount, RoomID, StockSource, Remarks, UserID)
SELECT COALESCE(posted.LocationID, trim(COALESCE(:LocationID, ''))), trim(COALESCE(:ItemID, '')),
       trim(COALESCE(:HospNum, '')), trim(COALESCE(:IdNum, '')), COALESCE(:TransDate, getdate()),
       trim(COALESCE(:RefNum, '')), trim(COALESCE(:TransType, '')), -abs(COALESCE(:Quantity, 0)),
       -abs(COALESCE(:Amount, 0)), COALESCE(posted.RoomID, ''), COALESCE(posted.StockSource, ''),
       trim(COALESCE(:ReversalType, '')) || ' ' || trim(COALESCE(:Remarks, '')), :UserID
FROM (SELECT 1 AS one) AS request
LEFT JOIN (SELECT LocationID, RoomID, StockSource FROM INVENTORY.tbInvStockCard
           WHERE RefNum = trim(COALESCE(:RefNum, '')) AND ItemID = trim(COALESCE(:ItemID, ''))
             AND IdNum = trim(COALESCE(:IdNum, '')) AND Quantity > 0
           ORDER BY CardID
           LIMIT 1) AS posted ON 1 = 1;
