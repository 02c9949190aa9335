-- Procedure: sp_Bui_Insert_Item
-- Database: BUILD_FILE
-- Parameters: RevenueID TEXT, NucExamID TEXT, NucExam TEXT, RateA MONEY, RateB MONEY, RateC MONEY, RateD MONEY, RateE MONEY, Fixrate TEXT, Status TEXT, MedicareType TEXT, common TEXT
-- Adds an exam to the catalogue; a code already in use fails the call (the code is the key).
INSERT INTO BUILD_FILE.tbCoNucExam (NucExamID, NucExam, RevenueID, RateA, RateB, RateC, RateD, RateE, Fixrate,
                                    Status, MedicareType, common)
VALUES (:NucExamID, COALESCE(:NucExam, ''), COALESCE(:RevenueID, ''), :RateA, :RateB, :RateC, :RateD, :RateE,
        COALESCE(:Fixrate, 'N'), COALESCE(:Status, 'I'), COALESCE(:MedicareType, ''), COALESCE(:common, 'N'));
