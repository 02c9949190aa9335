-- Procedure: sp_Save_PackageItems_Unused
-- Database: STATION
-- Parameters: IdNum, PackageID, ItemID, RevenueID, Quantity INT, UnitPrice MONEY, LocationID, UserID, RefNum
-- Records one item of a charged package that the patient did not use, under the charge slip that
-- charged the package.
INSERT INTO STATION.tbAdmPackageUnused (IdNum, PackageID, ItemID, RevenueID, Quantity, UnitPrice, LocationID, UserID,
                                        RefNum, TransDate)
VALUES (trim(COALESCE(:IdNum, '')), trim(COALESCE(:PackageID, '')), trim(COALESCE(:ItemID, '')), trim(COALESCE(:RevenueID, '')),
        COALESCE(:Quantity, 0), COALESCE(:UnitPrice, 0), trim(COALESCE(:LocationID, '')), :UserID, trim(COALESCE(:RefNum, '')),
        getdate());
