-- Procedure: sp_Nuclear_IncRequestNum
-- Database: NUCLEAR
-- Parameters: (none)
-- Advances the request-number counter; a save reads tbNucSlip.RequestNum first and uses the value
-- it read, inside the same transaction.
UPDATE tbNucSlip SET RequestNum = RequestNum + 1;
