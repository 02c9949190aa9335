-- LABORATORY: what the program asks of the laboratory's database.

-- Admissions for which the laboratory consents to cancelling a billed charge.
CREATE TABLE tbLabCancelBilled (
    IdNum TEXT PRIMARY KEY COLLATE NOCASE,
    ConsentDate DATETIME NOT NULL,
    UserID TEXT
);
