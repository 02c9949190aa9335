-- Procedure: sp_Bui_Update_Item_Details
-- Database: BUILD_FILE
-- Parameters: RevenueID TEXT, NucExamID TEXT, NucExam TEXT, RateA MONEY, RateB MONEY, RateC MONEY, RateD MONEY, RateE MONEY, Fixrate TEXT, Status TEXT, MedicareType TEXT, common TEXT
-- Columns: Updated INT
-- Changes an exam of a revenue centre (its code, section and form type stay); answers how many rows
-- changed, so a caller can tell an exam that is not there.
UPDATE BUILD_FILE.tbCoNucExam
SET NucExam = IFNULL(:NucExam, ''), RateA = :RateA, RateB = :RateB, RateC = :RateC, RateD = :RateD, RateE = :RateE,
    Fixrate = IFNULL(:Fixrate, 'N'), Status = IFNULL(:Status, 'I'), MedicareType = IFNULL(:MedicareType, ''),
    common = IFNULL(:common, 'N')
WHERE NucExamID = IFNULL(:NucExamID, '') AND RevenueID = IFNULL(:RevenueID, '');
SELECT changes() AS Updated;
