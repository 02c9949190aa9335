-- Procedure: spCatalog_NuclearExam
-- Database: BUILD_FILE
-- Parameters: Mode TEXT, SearchText TEXT, SectionID TEXT
-- The catalog lookup's exam search over the active exams of one department (SectionID, a revenue
-- id). Mode '1': the exam whose code is the text. Mode '0': the exams whose code or description
-- starts with the text (case does not matter, matched literally; an empty text lists them all), by
-- description, at most 500. Columns: Code, Description (shown by the pick list), then RateA to
-- RateE, RateH, Outpatient and Fixrate.
SELECT * FROM (
    SELECT e.NucExamID AS Code, e.NucExam AS Description, e.RateA, e.RateB, e.RateC, e.RateD, e.RateE, e.RateH,
           e.Outpatient, e.Fixrate
    FROM BUILD_FILE.tbCoNucExam AS e
    WHERE IFNULL(:Mode, '') = '1' AND e.NucExamID = trim(IFNULL(:SearchText, ''))
      AND e.RevenueID = IFNULL(:SectionID, '') AND e.Status = 'A'
    UNION ALL
    SELECT e.NucExamID AS Code, e.NucExam AS Description, e.RateA, e.RateB, e.RateC, e.RateD, e.RateE, e.RateH,
           e.Outpatient, e.Fixrate
    FROM BUILD_FILE.tbCoNucExam AS e
    WHERE IFNULL(:Mode, '') <> '1'
      AND e.RevenueID = IFNULL(:SectionID, '') AND e.Status = 'A'
      AND ((e.NucExamID >= trim(IFNULL(:SearchText, '')) AND e.NucExamID < trim(IFNULL(:SearchText, '')) || char(1114111))
           OR (e.NucExam >= trim(IFNULL(:SearchText, '')) AND e.NucExam < trim(IFNULL(:SearchText, '')) || char(1114111))))
ORDER BY Description, Code
LIMIT 500;
