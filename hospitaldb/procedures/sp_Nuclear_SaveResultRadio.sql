-- Procedure: sp_Nuclear_SaveResultRadio
-- Database: NUCLEAR
-- Parameters: HospNum TEXT, IdNum TEXT, RequestNum INT, CaseNumber TEXT, PatientType TEXT, AttendingDocCode TEXT, RequestDocCode TEXT, ItemID TEXT, Dose TEXT, Radiopharmaceutical TEXT, Route TEXT, Projections TEXT, Weight TEXT, Height TEXT, UserID TEXT, ResultDate DATETIME, Calcitonin TEXT, AntiTG TEXT, TG TEXT, AntiTPO TEXT, TSH TEXT, FreeT4 TEXT, FreeT3 TEXT, T4 TEXT, T3 TEXT, Progesterone TEXT, Cortisol TEXT, DHEA TEXT, HGH TEXT, HLH TEXT, HFSH TEXT, AFP TEXT, BHCG TEXT, PSA TEXT, Osteocalcin TEXT, CPeptide TEXT, SHBG TEXT, Insulin TEXT, CalcitoninNormal TEXT, AntiTGNormal TEXT, TGNormal TEXT, AntiTPONormal TEXT, TSHNormal TEXT, FreeT4Normal TEXT, FreeT3Normal TEXT, T4Normal TEXT, T3Normal TEXT, ProgesteroneNormal TEXT, CortisolNormal TEXT, DHEANormal TEXT, HGHNormal TEXT, HLHNormal TEXT, HFSHNormal TEXT, AFPNormal TEXT, BHCGNormal TEXT, PSANormal TEXT, OsteocalcinNormal TEXT, CPeptideNormal TEXT, SHBGNormal TEXT, InsulinNormal TEXT, Technologist TEXT
-- Saves the radio-immunoassay result of one request, a first time or again after an edit: the result
-- row with each assay's result and normal value and the technologist (tbNucResultRadio shows its
-- header), the request's case number in the department's log book (one entry per saved result; an
-- edit renumbers it) and the request's status "W", remembering the status it replaces.
INSERT INTO tbNucRadioResult (RequestNum, HospNum, IdNum, CaseNumber, PatientType, AttendingDocCode, RequestDocCode,
                              ItemID, Dose, Radiopharmaceutical, Route, Projections, Weight, Height, UserID,
                              ResultDate, Calcitonin, AntiTG, TG, AntiTPO, TSH, FreeT4, FreeT3, T4, T3, Progesterone,
                              Cortisol, DHEA, HGH, HLH, HFSH, AFP, BHCG, PSA, Osteocalcin, CPeptide, SHBG, Insulin,
                              CalcitoninNormal, AntiTGNormal, TGNormal, AntiTPONormal, TSHNormal, FreeT4Normal,
                              FreeT3Normal, T4Normal, T3Normal, ProgesteroneNormal, CortisolNormal, DHEANormal,
                              HGHNormal, HLHNormal, HFSHNormal, AFPNormal, BHCGNormal, PSANormal, OsteocalcinNormal,
                              CPeptideNormal, SHBGNormal, InsulinNormal, Technologist, TransDate, RevokeDate)
VALUES (:RequestNum, trim(COALESCE(:HospNum, '')), trim(COALESCE(:IdNum, '')), trim(COALESCE(:CaseNumber, '')),
        trim(COALESCE(:PatientType, '')), trim(COALESCE(:AttendingDocCode, '')), trim(COALESCE(:RequestDocCode, '')),
        trim(COALESCE(:ItemID, '')), :Dose, :Radiopharmaceutical, :Route, :Projections, :Weight, :Height,
        trim(COALESCE(:UserID, '')), :ResultDate, :Calcitonin, :AntiTG, :TG, :AntiTPO, :TSH, :FreeT4, :FreeT3, :T4,
        :T3, :Progesterone, :Cortisol, :DHEA, :HGH, :HLH, :HFSH, :AFP, :BHCG, :PSA, :Osteocalcin, :CPeptide, :SHBG,
        :Insulin, :CalcitoninNormal, :AntiTGNormal, :TGNormal, :AntiTPONormal, :TSHNormal, :FreeT4Normal,
        :FreeT3Normal, :T4Normal, :T3Normal, :ProgesteroneNormal, :CortisolNormal, :DHEANormal, :HGHNormal,
        :HLHNormal, :HFSHNormal, :AFPNormal, :BHCGNormal, :PSANormal, :OsteocalcinNormal, :CPeptideNormal,
        :SHBGNormal, :InsulinNormal, :Technologist, getdate(), NULL)
ON CONFLICT (RequestNum) DO UPDATE SET
    HospNum = excluded.HospNum, IdNum = excluded.IdNum, CaseNumber = excluded.CaseNumber,
    PatientType = excluded.PatientType, AttendingDocCode = excluded.AttendingDocCode,
    RequestDocCode = excluded.RequestDocCode, ItemID = excluded.ItemID, Dose = excluded.Dose,
    Radiopharmaceutical = excluded.Radiopharmaceutical, Route = excluded.Route, Projections = excluded.Projections,
    Weight = excluded.Weight, Height = excluded.Height, UserID = excluded.UserID, ResultDate = excluded.ResultDate,
    Calcitonin = excluded.Calcitonin, AntiTG = excluded.AntiTG, TG = excluded.TG, AntiTPO = excluded.AntiTPO,
    TSH = excluded.TSH, FreeT4 = excluded.FreeT4, FreeT3 = excluded.FreeT3, T4 = excluded.T4, T3 = excluded.T3,
    Progesterone = excluded.Progesterone, Cortisol = excluded.Cortisol, DHEA = excluded.DHEA, HGH = excluded.HGH,
    HLH = excluded.HLH, HFSH = excluded.HFSH, AFP = excluded.AFP, BHCG = excluded.BHCG, PSA = excluded.PSA,
    Osteocalcin = excluded.Osteocalcin, CPeptide = excluded.CPeptide, SHBG = excluded.SHBG,
    Insulin = excluded.Insulin, CalcitoninNormal = excluded.CalcitoninNormal, AntiTGNormal = excluded.AntiTGNormal,
    TGNormal = excluded.TGNormal, AntiTPONormal = excluded.AntiTPONormal, TSHNormal = excluded.TSHNormal,
    FreeT4Normal = excluded.FreeT4Normal, FreeT3Normal = excluded.FreeT3Normal, T4Normal = excluded.T4Normal,
    T3Normal = excluded.T3Normal, ProgesteroneNormal = excluded.ProgesteroneNormal,
    CortisolNormal = excluded.CortisolNormal, DHEANormal = excluded.DHEANormal, HGHNormal = excluded.HGHNormal,
    HLHNormal = excluded.HLHNormal, HFSHNormal = excluded.HFSHNormal, AFPNormal = excluded.AFPNormal,
    BHCGNormal = excluded.BHCGNormal, PSANormal = excluded.PSANormal, OsteocalcinNormal = excluded.OsteocalcinNormal,
    CPeptideNormal = excluded.CPeptideNormal, SHBGNormal = excluded.SHBGNormal,
    InsulinNormal = excluded.InsulinNormal, Technologist = excluded.Technologist, TransDate = excluded.TransDate,
    RevokeDate = NULL;
-- Shared: MarkResulted
