-- Procedure: sp_Bui_Update_Item_Details
-- Database: BUILD_FILE
-- Parameters: RevenueID TEXT, NucExamID TEXT, NucExam TEXT, RateA MONEY, RateB MONEY, RateC MONEY, RateD MONEY, RateE MONEY, Fixrate TEXT, Status TEXT, MedicareType TEXT, common TEXT
-- Columns: Updated INT
-- Changes an exam of a revenue centre (its code, section and form type stay); answers how many rows
-- changed, so a caller can tell an exam that is not there.
UPDATE BUILD_FILE.tbCoNucExam
SET NucExam = COALESCE(:NucExam, ''), RateA = :RateA, RateB = :RateB, RateC = :RateC, RateD = :RateD, RateE = :RateE,
    Fixrate = COALESCE(:Fixrate, 'N'), Status = COALESCE(:Status, 'I'), MedicareType = COALESCE(:MedicareType, ''),
    common = COALESCE(:common, 'N')
WHERE NucExamID = COALESCE(:NucExamID, '') AND RevenueID = COALESCE(:RevenueID, '');
-- The rows the update matched (its condition does not read the columns it sets).
SELECT COUNT(*) AS Updated FROM BUILD_FILE.tbCoNucExam
WHERE NucExamID = COALESCE(:NucExamID, '') AND RevenueID = COALESCE(:RevenueID, '');
