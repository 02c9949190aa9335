-- Procedure: spNuclearaddcashpatient
-- Database: NUCLEAR
-- Parameters: Flag, HospNum, LastName, FirstName, MiddleName, HouseStreet, Barangay, ZipCode, Sex, BirthDate DATETIME, CivilStatusID INT, Age
-- Flag '0' adds a walk-in patient under a new hospital number (and fails when a patient already has
-- that number, so none is overwritten); flag '1' updates the walk-in patient of that number. Town and
-- province are not stored: they follow from the zip code.
INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, FirstName, MiddleName, HouseStreet, Barangay, ZipCode,
                                        Sex, BirthDate, CivilStatusID, Age, DateRegistered)
SELECT :HospNum, :LastName, COALESCE(:FirstName, ''), COALESCE(:MiddleName, ''), :HouseStreet, :Barangay, :ZipCode,
       :Sex, :BirthDate, :CivilStatusID, :Age, getdate()
WHERE COALESCE(:Flag, '') = '0';
UPDATE PATIENT_DATA.tbCashPatient
SET LastName = :LastName, FirstName = COALESCE(:FirstName, ''), MiddleName = COALESCE(:MiddleName, ''),
    HouseStreet = :HouseStreet, Barangay = :Barangay, ZipCode = :ZipCode, Sex = :Sex, BirthDate = :BirthDate,
    CivilStatusID = :CivilStatusID, Age = :Age
WHERE COALESCE(:Flag, '') = '1' AND HospNum = :HospNum;
