-- Procedure: sp_Save_PackageItems_Unused
-- Database: STATION
-- Parameters: IdNum, PackageID, ItemID, RevenueID, Quantity INT, UnitPrice MONEY, LocationID, UserID, RefNum
-- Records one item of a charged package that the patient did not use, under the charge slip that
-- charged the package.
INSERT INTO STATION.tbAdmPackageUnused (IdNum, PackageID, ItemID, RevenueID, Quantity, UnitPrice, LocationID, UserID,
                                        RefNum, TransDate)
VALUES (trim(IFNULL(:IdNum, '')), trim(IFNULL(:PackageID, '')), trim(IFNULL(:ItemID, '')), trim(IFNULL(:RevenueID, '')),
        IFNULL(:Quantity, 0), IFNULL(:UnitPrice, 0), trim(IFNULL(:LocationID, '')), :UserID, trim(IFNULL(:RefNum, '')),
        getdate());
