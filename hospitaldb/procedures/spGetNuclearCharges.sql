-- Procedure: spGetNuclearCharges
-- Database: NUCLEAR
-- Parameters: IdNum TEXT
-- Columns: Department TEXT, Code TEXT, Price MONEY, Quantity INT, Amount MONEY, Transdate DATETIME, UserName TEXT
-- The department's charges to one admission so far, one row per charge line: the bill lines posted
-- under the department's charge slips ("C<n>J": procedures and professional fees, reversals as
-- negative lines) and the stock issued under them, by the minute they were posted and their slip
-- (a save's bill lines before its stock lines). Prices and amounts are money; a fee line (no
-- quantity) shows its amount as its price.
SELECT lines.RevenueID AS Department, lines.ItemID AS Code, lines.RefNum AS "ChargeSlip #",
       COALESCE(CASE WHEN lines.RevenueID = 'NU' THEN e.NucExam
                     WHEN lines.RevenueID IN ('MD', 'FN') THEN '(PF) DR. ' || d.LastName || ', ' || d.FirstName
                     ELSE i.ItemName END, '') AS Particular,
       COALESCE(lines.Amount / NULLIF(lines.Quantity, 0), lines.Amount) AS Price,
       lines.Quantity AS Quantity, lines.Amount AS Amount, lines.TransDate AS Transdate,
       COALESCE(u.Name, lines.UserID, '') AS UserName
FROM (
    SELECT c.RevenueID, c.ItemID, c.RefNum, c.Quantity, c.Amount, c.TransDate, c.UserID, 0 AS Source, c.ChargeID AS LineID
    FROM BILLING.tbPatientCharges AS c
    WHERE c.IdNum = trim(COALESCE(:IdNum, ''))
      AND substr(c.RefNum, 1, 1) = 'C' AND substr(c.RefNum, length(c.RefNum), 1) = 'J'
    UNION ALL
    SELECT s.StockSource, s.ItemID, s.RefNum, s.Quantity, s.Amount, s.TransDate, s.UserID, 1 AS Source, s.CardID AS LineID
    FROM INVENTORY.tbInvStockCard AS s
    WHERE s.IdNum = trim(COALESCE(:IdNum, ''))
      AND substr(s.RefNum, 1, 1) = 'C' AND substr(s.RefNum, length(s.RefNum), 1) = 'J'
) AS lines
LEFT JOIN BUILD_FILE.tbCoNucExam AS e ON e.NucExamID = lines.ItemID
LEFT JOIN BUILD_FILE.tbCoDoctor AS d ON d.DoctorID = lines.ItemID
LEFT JOIN INVENTORY.tbInvMaster AS i ON i.ItemID = lines.ItemID
LEFT JOIN PASSWORD.tbPasswordMain AS u ON u.EmployeeID = lines.UserID
ORDER BY substr(lines.TransDate, 1, 16), lines.RefNum, lines.Source, lines.LineID;
