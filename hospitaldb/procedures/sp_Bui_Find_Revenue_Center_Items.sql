-- Procedure: sp_Bui_Find_Revenue_Center_Items
-- Database: BUILD_FILE
-- Parameters: RevenueID TEXT
-- The exam catalogue of one revenue centre, active and inactive, by description, for the catalogue
-- window's list. Columns in the list's order (their names are its titles): description, code, section,
-- rates A to E as "0.00" text (rounded half away from zero), fixed-rate flag, status.
SELECT NucExam AS "Exam Description", NucExamID AS "Exam Code", COALESCE(NucSectionID, '') AS NucSectionID,
       money_text(RateA) AS "Rate A", money_text(RateB) AS "Rate B", money_text(RateC) AS "Rate C",
       money_text(RateD) AS "Rate D", money_text(RateE) AS "Rate E", Fixrate AS FixRate, Status
FROM BUILD_FILE.tbCoNucExam
WHERE RevenueID = COALESCE(:RevenueID, '')
ORDER BY NucExam, NucExamID;
