-- Procedure: sp_Nuclear_PrepaidUpdatePrintStatus
-- Database: NUCLEAR
-- Parameters: RefNum
-- Marks the prepaid request with that reference as printed, at the server time: it leaves the
-- pending list and the main window's prepaid alert. Printing again keeps the first print's time.
UPDATE tbNucPrepaidRequest
SET PrintStatus = 1, PrintDate = COALESCE(PrintDate, getdate())
WHERE RefNum = trim(COALESCE(:RefNum, ''));
