-- Procedure: spOperator_SettingsPassword
-- Database: PASSWORD
-- Parameters: (none)
-- The stored hash of the operator component's user-settings password (empty when none is set).
SELECT SettingsPasswordHash
FROM PASSWORD.tbOperatorSettings;
