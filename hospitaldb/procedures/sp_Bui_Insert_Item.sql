-- Procedure: sp_Bui_Insert_Item
-- Database: BUILD_FILE
-- Parameters: RevenueID TEXT, NucExamID TEXT, NucExam TEXT, RateA MONEY, RateB MONEY, RateC MONEY, RateD MONEY, RateE MONEY, Fixrate TEXT, Status TEXT, MedicareType TEXT, common TEXT
-- Adds an exam to the catalogue; a code already in use fails the call (the code is the key).
INSERT INTO BUILD_FILE.tbCoNucExam (NucExamID, NucExam, RevenueID, RateA, RateB, RateC, RateD, RateE, Fixrate,
                                    Status, MedicareType, common)
VALUES (:NucExamID, IFNULL(:NucExam, ''), IFNULL(:RevenueID, ''), :RateA, :RateB, :RateC, :RateD, :RateE,
        IFNULL(:Fixrate, 'N'), IFNULL(:Status, 'I'), IFNULL(:MedicareType, ''), IFNULL(:common, 'N'));
