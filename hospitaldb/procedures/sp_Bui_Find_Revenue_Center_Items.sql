-- Procedure: sp_Bui_Find_Revenue_Center_Items
-- Database: BUILD_FILE
-- Parameters: RevenueID TEXT
-- The exam catalogue of one revenue centre, active and inactive, by description, for the catalogue
-- window's list. Columns in the list's order (their names are its titles): description, code, section,
-- rates A to E as "0.00" text (rounded half away from zero), fixed-rate flag, status.
WITH e AS (
    SELECT NucExam, NucExamID, IFNULL(NucSectionID, '') AS NucSectionID, Fixrate, Status,
           RateA, RateB, RateC, RateD, RateE
    FROM BUILD_FILE.tbCoNucExam
    WHERE RevenueID = IFNULL(:RevenueID, '')
),
r AS (
    SELECT e.*,
           (abs(RateA) + 5000) / 10000 AS ca, (abs(RateB) + 5000) / 10000 AS cb, (abs(RateC) + 5000) / 10000 AS cc,
           (abs(RateD) + 5000) / 10000 AS cd, (abs(RateE) + 5000) / 10000 AS ce
    FROM e
)
SELECT NucExam AS "Exam Description", NucExamID AS "Exam Code", NucSectionID,
       printf('%s%d.%02d', CASE WHEN RateA < 0 THEN '-' ELSE '' END, ca / 100, ca % 100) AS "Rate A",
       printf('%s%d.%02d', CASE WHEN RateB < 0 THEN '-' ELSE '' END, cb / 100, cb % 100) AS "Rate B",
       printf('%s%d.%02d', CASE WHEN RateC < 0 THEN '-' ELSE '' END, cc / 100, cc % 100) AS "Rate C",
       printf('%s%d.%02d', CASE WHEN RateD < 0 THEN '-' ELSE '' END, cd / 100, cd % 100) AS "Rate D",
       printf('%s%d.%02d', CASE WHEN RateE < 0 THEN '-' ELSE '' END, ce / 100, ce % 100) AS "Rate E",
       Fixrate AS FixRate, Status
FROM r
ORDER BY NucExam, NucExamID;
