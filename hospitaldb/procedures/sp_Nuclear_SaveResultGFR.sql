-- Procedure: sp_Nuclear_SaveResultGFR
-- Database: NUCLEAR
-- Parameters: HospNum TEXT, IdNum TEXT, RequestNum INT, CaseNumber TEXT, PatientType TEXT, AttendingDocCode TEXT, RequestDocCode TEXT, ItemID TEXT, Dose TEXT, Radiopharmaceutical TEXT, Route TEXT, Projections TEXT, Weight TEXT, Height TEXT, UserID TEXT, ResultDate DATETIME, Isotope TEXT, Left1 TEXT, Left2 TEXT, Left3 TEXT, Left4 TEXT, Left5 TEXT, Left6 TEXT, Left7 TEXT, Right1 TEXT, Right2 TEXT, Right3 TEXT, Right4 TEXT, Right5 TEXT, Right6 TEXT, Right7 TEXT, Scale TEXT
-- Saves the renal study's result of one request, a first time or again after an edit: the result
-- row with the isotope, the seven values of each kidney and the scaled GFR, the request's case
-- number in the department's log book (one entry per saved result; an edit renumbers it) and the
-- request's status "W", remembering the status it replaces.
INSERT INTO tbNucResult (RequestNum, HospNum, IdNum, CaseNumber, PatientType, AttendingDocCode, RequestDocCode, ItemID,
                         Dose, Radiopharmaceutical, Route, Projections, Weight, Height, UserID, ResultDate, Isotope,
                         Left1, Left2, Left3, Left4, Left5, Left6, Left7,
                         Right1, Right2, Right3, Right4, Right5, Right6, Right7, Scale, TransDate, RevokeDate)
VALUES (:RequestNum, trim(COALESCE(:HospNum, '')), trim(COALESCE(:IdNum, '')), trim(COALESCE(:CaseNumber, '')),
        trim(COALESCE(:PatientType, '')), trim(COALESCE(:AttendingDocCode, '')), trim(COALESCE(:RequestDocCode, '')),
        trim(COALESCE(:ItemID, '')), :Dose, :Radiopharmaceutical, :Route, :Projections, :Weight, :Height,
        trim(COALESCE(:UserID, '')), :ResultDate, :Isotope, :Left1, :Left2, :Left3, :Left4, :Left5, :Left6, :Left7,
        :Right1, :Right2, :Right3, :Right4, :Right5, :Right6, :Right7, :Scale, getdate(), NULL)
ON CONFLICT (RequestNum) DO UPDATE SET
    HospNum = excluded.HospNum, IdNum = excluded.IdNum, CaseNumber = excluded.CaseNumber,
    PatientType = excluded.PatientType, AttendingDocCode = excluded.AttendingDocCode,
    RequestDocCode = excluded.RequestDocCode, ItemID = excluded.ItemID, Dose = excluded.Dose,
    Radiopharmaceutical = excluded.Radiopharmaceutical, Route = excluded.Route, Projections = excluded.Projections,
    Weight = excluded.Weight, Height = excluded.Height, UserID = excluded.UserID, ResultDate = excluded.ResultDate,
    Isotope = excluded.Isotope, Left1 = excluded.Left1, Left2 = excluded.Left2, Left3 = excluded.Left3,
    Left4 = excluded.Left4, Left5 = excluded.Left5, Left6 = excluded.Left6, Left7 = excluded.Left7,
    Right1 = excluded.Right1, Right2 = excluded.Right2, Right3 = excluded.Right3, Right4 = excluded.Right4,
    Right5 = excluded.Right5, Right6 = excluded.Right6, Right7 = excluded.Right7, Scale = excluded.Scale,
    TransDate = excluded.TransDate, RevokeDate = NULL;
-- Shared: MarkResulted
