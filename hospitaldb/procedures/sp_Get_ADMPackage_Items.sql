-- Procedure: sp_Get_ADMPackage_Items
-- Database: STATION
-- Parameters: PackageID TEXT
-- The items of one admission package in their order. Eight columns by position: the item's row id
-- (untitled, under the picker's icon), item code, revenue code, description, quantity, amount within
-- the package, stock location, initial flag ('1' used, '2' un-used; untitled).
SELECT PackageItemID AS " ", ItemID AS Code, RevenueID AS Revenue, Description, Quantity AS Qty, Amount AS Amt,
       COALESCE(LocationID, '') AS Location, Flag AS "  "
FROM STATION.tbAdmPackageItem
WHERE PackageID = trim(COALESCE(:PackageID, ''))
ORDER BY PackageItemID;
