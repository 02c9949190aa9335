-- Procedure: sp_Bui_Show_Item_Details
-- Database: BUILD_FILE
-- Parameters: RevenueID TEXT, NucExamID TEXT
-- One exam of a revenue centre by its code: code, description, rates A to E, flags and section.
SELECT NucExamID, NucExam, RateA, RateB, RateC, RateD, RateE, common, Status, Fixrate,
       COALESCE(NucSectionID, '') AS NucSectionID
FROM BUILD_FILE.tbCoNucExam
WHERE RevenueID = COALESCE(:RevenueID, '') AND NucExamID = COALESCE(:NucExamID, '');
