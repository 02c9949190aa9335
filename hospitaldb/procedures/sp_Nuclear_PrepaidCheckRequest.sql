-- Procedure: sp_Nuclear_PrepaidCheckRequest
-- Database: NUCLEAR
-- Parameters: RevenueID TEXT
-- The prepaid requests of a revenue id whose request form has not been printed yet, oldest first.
-- The main window's poll only counts them: any row shows its prepaid alert.
SELECT p.PrepaidID, p.RefNum, p.IdNum, p.HospNum, p.ItemID, p.RequestDate
FROM tbNucPrepaidRequest AS p
WHERE p.RevenueID = :RevenueID AND p.PrintStatus = 0
ORDER BY p.RequestDate, p.PrepaidID;
