-- Procedure: Lab_GetAge
-- Database: LABORATORY
-- Parameters: BirthDate TEXT
-- Columns: Age INT
-- The age in whole years at the server's date of a birth date given as text (the short date,
-- "mm/dd/yyyy" or ISO). No row when the text is no date or lies in the future.
WITH born(d) AS (SELECT to_date(trim(COALESCE(:BirthDate, ''))))
SELECT age_years(d, getdate()) AS Age
FROM born
WHERE d IS NOT NULL AND d <= getdate();
