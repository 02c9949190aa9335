-- Procedure: spMedItem_AppendStockCard
-- Database: INVENTORY
-- Parameters: HospNum, IdNum, ItemID, TransDate DATETIME, RefNum, Quantity INT, Reserved7, Amount MONEY, UserID, TransType, Remarks, LocationID, Reserved13, RoomID, Reserved15, StockSource, IssuingSource, Reserved18, Reserved19, Reserved20, Reserved21, PatientKind
-- The medicine item component's stock-card posting, its 22 positional values as received (values
-- 19 to 21 are normally omitted, so null). One line of the stock card that sp_AppendStockCard
-- reverses into: same reference, item and quantity.
INSERT INTO INVENTORY.tbInvStockCard (LocationID, ItemID, HospNum, IdNum, TransDate, RefNum, TransType, Quantity,
                                      Amount, RoomID, StockSource, Remarks, UserID)
VALUES (COALESCE(:LocationID, ''), :ItemID, :HospNum, :IdNum, :TransDate, COALESCE(:RefNum, ''), :TransType,
        :Quantity, :Amount, :RoomID, :StockSource, :Remarks, :UserID);
