-- Procedure: sp_Nuclear_SaveResult
-- Database: NUCLEAR
-- Parameters: HospNum TEXT, IdNum TEXT, RequestNum INT, CaseNumber TEXT, PatientType TEXT, AttendingDocCode TEXT, RequestDocCode TEXT, ItemID TEXT, Dose TEXT, Radiopharmaceutical TEXT, Route TEXT, Projections TEXT, Consultation TEXT, Conclusion TEXT, ClinicalHistory TEXT, Weight TEXT, Height TEXT, UserID TEXT, ResultDate DATETIME, Interpretation TEXT
-- Saves the general form's result of one request, a first time or again after an edit: the result
-- row (the consultation report in Interpretation, the interpretation in Remarks, as the form reads
-- them back), the request's case number in the department's log book (one entry per saved result;
-- an edit renumbers it) and the request's status "W", remembering the status it replaces.
INSERT INTO tbNucResult (RequestNum, HospNum, IdNum, CaseNumber, PatientType, AttendingDocCode, RequestDocCode, ItemID,
                         Dose, Radiopharmaceutical, Route, Projections, Interpretation, Conclusion, ClinicalHistory,
                         Weight, Height, UserID, ResultDate, Remarks, TransDate, RevokeDate)
VALUES (:RequestNum, trim(COALESCE(:HospNum, '')), trim(COALESCE(:IdNum, '')), trim(COALESCE(:CaseNumber, '')),
        trim(COALESCE(:PatientType, '')), trim(COALESCE(:AttendingDocCode, '')), trim(COALESCE(:RequestDocCode, '')),
        trim(COALESCE(:ItemID, '')), :Dose, :Radiopharmaceutical, :Route, :Projections, :Consultation, :Conclusion,
        :ClinicalHistory, :Weight, :Height, trim(COALESCE(:UserID, '')), :ResultDate, :Interpretation, getdate(), NULL)
ON CONFLICT (RequestNum) DO UPDATE SET
    HospNum = excluded.HospNum, IdNum = excluded.IdNum, CaseNumber = excluded.CaseNumber,
    PatientType = excluded.PatientType, AttendingDocCode = excluded.AttendingDocCode,
    RequestDocCode = excluded.RequestDocCode, ItemID = excluded.ItemID, Dose = excluded.Dose,
    Radiopharmaceutical = excluded.Radiopharmaceutical, Route = excluded.Route, Projections = excluded.Projections,
    Interpretation = excluded.Interpretation, Conclusion = excluded.Conclusion,
    ClinicalHistory = excluded.ClinicalHistory, Weight = excluded.Weight, Height = excluded.Height,
    UserID = excluded.UserID, ResultDate = excluded.ResultDate, Remarks = excluded.Remarks,
    TransDate = excluded.TransDate, RevokeDate = NULL;
-- Shared: MarkResulted
