-- The posted charge lines that Line picks (written on the alias x), with the columns RefNum,
-- TransDate, ItemID, RevenueID, Quantity, Amount, UserID, RequestDocCode, IdNum and Seq: the request
-- rows not cancelled; the bill lines of the department's slips ("C<n>J") without a request row (the
-- fees of a charge save); and the stock issued under those slips without a request row (the supplies
-- of an out-patient or late-charge save). A line without a request row takes the requesting doctor of
-- its slip, and its request number (Seq, in the order the save drew them) and a stock line its
-- department from the log-book row the save wrote for it. Uses :IdNum or :RefNum and :ItemID as Line
-- does.
SELECT x.RefNum, x.TransDate, x.ItemID, x.RevenueID, x.Quantity, x.Amount, x.UserID, x.RequestDocCode, x.IdNum,
       x.RequestNum AS Seq
FROM tbNucMaster AS x
WHERE {{Line}} AND x.RequestStatus <> 'R'
UNION ALL
SELECT y.RefNum, y.TransDate, y.ItemID,
       COALESCE(y.RevenueID, (SELECT MIN(l.RevenueID) FROM STATION.tbNurseLogBook AS l
                              WHERE l.ReferenceNum = y.RefNum AND l.ItemID = y.ItemID AND l.IdNum = y.IdNum),
                y.StockSource),
       y.Quantity, y.Amount, y.UserID,
       (SELECT MIN(r.RequestDocCode) FROM tbNucMaster AS r WHERE r.RefNum = y.RefNum AND r.IdNum = y.IdNum),
       y.IdNum,
       (SELECT MIN(CASE WHEN is_digits(l.RequestNum) = 1 THEN CAST(l.RequestNum AS BIGINT) END)
        FROM STATION.tbNurseLogBook AS l
        WHERE l.ReferenceNum = y.RefNum AND l.ItemID = y.ItemID AND l.IdNum = y.IdNum)
FROM (SELECT x.RefNum, x.TransDate, x.ItemID, x.RevenueID, '' AS StockSource, x.Quantity, x.Amount, x.UserID, x.IdNum
      FROM BILLING.tbPatientCharges AS x
      WHERE {{Line}} AND substr(x.RefNum, 1, 1) = 'C' AND substr(x.RefNum, length(x.RefNum), 1) = 'J'
        AND COALESCE(x.TransFlag, '') <> 'D' AND x.Amount >= 0
        AND NOT EXISTS (SELECT 1 FROM tbNucMaster AS r WHERE r.RefNum = x.RefNum AND r.ItemID = x.ItemID
                                                         AND r.IdNum = x.IdNum AND r.RevenueID = x.RevenueID)
      UNION ALL
      SELECT x.RefNum, x.TransDate, x.ItemID, NULL, x.StockSource, x.Quantity, x.Amount, x.UserID, x.IdNum
      FROM INVENTORY.tbInvStockCard AS x
      WHERE {{Line}} AND substr(x.RefNum, 1, 1) = 'C' AND substr(x.RefNum, length(x.RefNum), 1) = 'J'
        AND x.Quantity > 0
        AND NOT EXISTS (SELECT 1 FROM tbNucMaster AS r
                        WHERE r.RefNum = x.RefNum AND r.ItemID = x.ItemID AND r.IdNum = x.IdNum)) AS y
