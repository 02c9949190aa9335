-- Procedure: sp_Nuclear_DumpChargeSlip
-- Database: NUCLEAR
-- Parameters: ItemID, Particular, Quantity INT, UnitPrice MONEY, Amount MONEY, UserID, RevenueID
-- Adds one line to this workstation's charge-slip buffer, in the order sent. The unit price may
-- come as plain number text ("1500") or formatted ("1500.00").
INSERT INTO temp.tbNucChargeSlip (ItemID, Particular, Quantity, UnitPrice, Amount, UserID, RevenueID)
VALUES (trim(IFNULL(:ItemID, '')), IFNULL(:Particular, ''), IFNULL(:Quantity, 1), IFNULL(:UnitPrice, 0),
        IFNULL(:Amount, 0), :UserID, trim(IFNULL(:RevenueID, '')));
