-- NUCLEAR database.
CREATE TABLE tbNucSlip (ChargeSlip INTEGER NOT NULL, RequestNum INTEGER NOT NULL);
INSERT INTO tbNucSlip (ChargeSlip, RequestNum) VALUES (1, 1);
