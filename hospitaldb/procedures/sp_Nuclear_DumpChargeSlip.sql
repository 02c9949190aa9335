-- Procedure: sp_Nuclear_DumpChargeSlip
-- Database: NUCLEAR
-- Parameters: ItemID, Particular, Quantity INT, UnitPrice MONEY, Amount MONEY, UserID, RevenueID
-- Adds one line to this workstation's charge-slip buffer, in the order sent. The unit price may
-- come as plain number text ("1500") or formatted ("1500.00").
INSERT INTO tbNucChargeSlip (ItemID, Particular, Quantity, UnitPrice, Amount, UserID, RevenueID)
VALUES (trim(COALESCE(:ItemID, '')), COALESCE(:Particular, ''), COALESCE(:Quantity, 1), COALESCE(:UnitPrice, 0),
        COALESCE(:Amount, 0), :UserID, trim(COALESCE(:RevenueID, '')));
