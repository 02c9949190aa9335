-- Procedure: sp_Bui_Find_Last_Item_Number
-- Database: BUILD_FILE
-- Parameters: RevenueID TEXT
-- Columns: lastnumber INT
-- The highest numeric exam code of the whole catalogue (null when there is none). Codes are the
-- table's key across every revenue centre, so the next code is drawn above all of them.
SELECT MAX(CASE WHEN is_digits(NucExamID) = 1 THEN CAST(NucExamID AS BIGINT) END) AS lastnumber
FROM BUILD_FILE.tbCoNucExam;
