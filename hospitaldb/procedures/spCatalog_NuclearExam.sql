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
    WHERE COALESCE(:Mode, '') = '1' AND e.NucExamID = trim(COALESCE(:SearchText, '')) AND same_text(e.NucExamID, trim(COALESCE(:SearchText, ''))) <> 0
      AND e.RevenueID = COALESCE(:SectionID, '') AND e.Status = 'A'
    UNION ALL
    SELECT e.NucExamID AS Code, e.NucExam AS Description, e.RateA, e.RateB, e.RateC, e.RateD, e.RateE, e.RateH,
           e.Outpatient, e.Fixrate
    FROM BUILD_FILE.tbCoNucExam AS e
    WHERE COALESCE(:Mode, '') <> '1'
      AND e.RevenueID = COALESCE(:SectionID, '') AND e.Status = 'A'
      AND ((e.NucExamID >= trim(COALESCE(:SearchText, '')) AND e.NucExamID < prefix_end(trim(COALESCE(:SearchText, ''))) AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_text(e.NucExamID, trim(COALESCE(:SearchText, ''))) <> 0))
           OR (e.NucExam >= trim(COALESCE(:SearchText, '')) AND e.NucExam < prefix_end(trim(COALESCE(:SearchText, ''))) AND ((SELECT plain_text(:SearchText)) <> 0 OR starts_text(e.NucExam, trim(COALESCE(:SearchText, ''))) <> 0)))) AS found
ORDER BY Description, Code
LIMIT 500;
