-- Procedure: sp_Nuclear_DeleteRevokedData
-- Database: NUCLEAR
-- Parameters: (none)
-- Housekeeping when the main window opens: removes cash assessment lines revoked before today.
-- Nothing else is touched: revoked requests, results and ward requests stay for the reports.
DELETE FROM tbNucCashAssessment
WHERE RecordStatus = 'R' AND RevokeDate IS NOT NULL AND RevokeDate < substr(getdate(), 1, 10);
