-- Procedure: sp_Nuclear_SaveResultMPI
-- Database: NUCLEAR
-- Parameters: HospNum TEXT, IdNum TEXT, RequestNum INT, CaseNumber TEXT, PatientType TEXT, CardiologistCode TEXT, RequestDocCode TEXT, ItemID TEXT, Radiopharmaceutical TEXT, Protocol TEXT, ClinicalHistory TEXT, Technique TEXT, StressDetails TEXT, StressImages TEXT, RestingImages TEXT, QuantitativeData TEXT, Fraction TEXT, EDV TEXT, ESV TEXT, SV TEXT, WallMotion TEXT, Conclusion TEXT, Weight TEXT, Height TEXT, UserID TEXT, ResultDate DATETIME, Remarks TEXT
-- Saves the myocardial perfusion study's result of one request, a first time or again after an
-- edit: the result row (the cardiologist in AttendingDocCode; each functional parameter as
-- "RESTING|STRESS"), the request's case number in the department's log book, where every result
-- form's case numbers are kept, and in the station's, and the request's status "W", remembering the
-- status it replaces.
INSERT INTO tbNucResult (RequestNum, HospNum, IdNum, CaseNumber, PatientType, AttendingDocCode, RequestDocCode, ItemID,
                         Radiopharmaceutical, Protocol, ClinicalHistory, Technique, StressDetails, StressImages,
                         RestingImages, QuantitativeData, Fraction, EDV, ESV, SV, WallMotion, Conclusion, Weight,
                         Height, UserID, ResultDate, Remarks, TransDate, RevokeDate)
VALUES (:RequestNum, trim(COALESCE(:HospNum, '')), trim(COALESCE(:IdNum, '')), trim(COALESCE(:CaseNumber, '')),
        trim(COALESCE(:PatientType, '')), trim(COALESCE(:CardiologistCode, '')), trim(COALESCE(:RequestDocCode, '')),
        trim(COALESCE(:ItemID, '')), :Radiopharmaceutical, :Protocol, :ClinicalHistory, :Technique, :StressDetails,
        :StressImages, :RestingImages, :QuantitativeData, :Fraction, :EDV, :ESV, :SV, :WallMotion, :Conclusion,
        :Weight, :Height, trim(COALESCE(:UserID, '')), :ResultDate, :Remarks, getdate(), NULL)
ON CONFLICT (RequestNum) DO UPDATE SET
    HospNum = excluded.HospNum, IdNum = excluded.IdNum, CaseNumber = excluded.CaseNumber,
    PatientType = excluded.PatientType, AttendingDocCode = excluded.AttendingDocCode,
    RequestDocCode = excluded.RequestDocCode, ItemID = excluded.ItemID,
    Radiopharmaceutical = excluded.Radiopharmaceutical, Protocol = excluded.Protocol,
    ClinicalHistory = excluded.ClinicalHistory, Technique = excluded.Technique,
    StressDetails = excluded.StressDetails, StressImages = excluded.StressImages,
    RestingImages = excluded.RestingImages, QuantitativeData = excluded.QuantitativeData,
    Fraction = excluded.Fraction, EDV = excluded.EDV, ESV = excluded.ESV, SV = excluded.SV,
    WallMotion = excluded.WallMotion, Conclusion = excluded.Conclusion, Weight = excluded.Weight,
    Height = excluded.Height, UserID = excluded.UserID, ResultDate = excluded.ResultDate, Remarks = excluded.Remarks,
    TransDate = excluded.TransDate, RevokeDate = NULL;
UPDATE STATION.tbNucLogBook
SET CaseNumber = trim(COALESCE(:CaseNumber, '')), HospNum = trim(COALESCE(:HospNum, '')),
    IdNum = trim(COALESCE(:IdNum, '')), ItemID = trim(COALESCE(:ItemID, '')), UserID = trim(COALESCE(:UserID, '')),
    TransDate = getdate()
WHERE RequestNum = :RequestNum AND Status <> 'R';
INSERT INTO STATION.tbNucLogBook (CaseNumber, Status, RequestNum, HospNum, IdNum, ItemID, UserID, TransDate)
SELECT trim(COALESCE(:CaseNumber, '')), '', :RequestNum, trim(COALESCE(:HospNum, '')), trim(COALESCE(:IdNum, '')),
       trim(COALESCE(:ItemID, '')), trim(COALESCE(:UserID, '')), getdate()
WHERE NOT EXISTS (SELECT 1 FROM STATION.tbNucLogBook WHERE RequestNum = :RequestNum AND Status <> 'R');
-- Shared: MarkResulted
