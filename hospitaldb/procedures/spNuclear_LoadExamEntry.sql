-- Procedure: spNuclear_LoadExamEntry
-- Database: NUCLEAR
-- Parameters: ExamCode TEXT
-- One exam of the catalogue by its code (case does not matter): ExamID, Exam, RateA to RateE,
-- Status, Classification.
SELECT e.NucExamID AS ExamID, e.NucExam AS Exam, e.RateA, e.RateB, e.RateC, e.RateD, e.RateE, e.Status,
       e.Classification
FROM BUILD_FILE.tbCoNucExam AS e
WHERE e.NucExamID = trim(COALESCE(:ExamCode, ''));
