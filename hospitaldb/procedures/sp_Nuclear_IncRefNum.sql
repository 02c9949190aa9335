-- Procedure: sp_Nuclear_IncRefNum
-- Database: NUCLEAR
-- Parameters: (none)
-- Advances the charge-slip counter; a save reads tbNucSlip.ChargeSlip first and uses the value
-- it read, inside the same transaction.
UPDATE tbNucSlip SET ChargeSlip = ChargeSlip + 1;
