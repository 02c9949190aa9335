-- PATIENT_DATA database.
CREATE TABLE tbHospitalInfo (Company TEXT, Address1 TEXT, Title TEXT, TinNo TEXT, OPDPassword TEXT);
