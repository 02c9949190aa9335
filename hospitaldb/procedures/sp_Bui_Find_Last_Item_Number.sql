-- Procedure: sp_Bui_Find_Last_Item_Number
-- Database: BUILD_FILE
-- Parameters: RevenueID TEXT
-- Columns: lastnumber INT
-- The highest numeric exam code of the whole catalogue (null when there is none). Codes are the
-- table's key across every revenue centre, so the next code is drawn above all of them.
SELECT MAX(CAST(NucExamID AS INTEGER)) AS lastnumber
FROM BUILD_FILE.tbCoNucExam
WHERE NucExamID <> '' AND NucExamID NOT GLOB '*[^0-9]*';
