-- INVENTORY: stock items, their stock per location and the stock card.
-- Storage forms as in NUCLEAR.sql (DECIMAL millionths, DATETIME ISO text, BIT 0/1).

-- Stock locations ('179' pharmacy, '224' central supply).
CREATE TABLE tbInvLocation (
    LocationID TEXT PRIMARY KEY COLLATE NOCASE,
    Location TEXT NOT NULL DEFAULT ''
);

-- Stock items. ItemType 'PH' medicine, 'CS' supply. SellingPriceIn is the in-patient price,
-- SellingPriceOut the out-patient price.
CREATE TABLE tbInvMaster (
    ItemID TEXT PRIMARY KEY COLLATE NOCASE,
    ItemName TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    GenericName TEXT DEFAULT '' COLLATE NOCASE,
    Unit TEXT DEFAULT '',
    ItemType TEXT NOT NULL DEFAULT 'PH',
    SellingPriceIn DECIMAL NOT NULL DEFAULT 0,
    SellingPriceOut DECIMAL NOT NULL DEFAULT 0,
    Status TEXT NOT NULL DEFAULT 'A'
);
CREATE INDEX ixInvMasterName ON tbInvMaster (ItemName);
CREATE INDEX ixInvMasterGeneric ON tbInvMaster (GenericName);

-- Quantity on hand per item and location.
CREATE TABLE tbInvStock (
    ItemID TEXT NOT NULL COLLATE NOCASE,
    LocationID TEXT NOT NULL COLLATE NOCASE,
    OnHand INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (ItemID, LocationID)
);

-- Stock card: every issue to a patient and every reversal of one (negative quantity and amount),
-- whichever road it came by, so a reversal nets its posting.
CREATE TABLE tbInvStockCard (
    CardID INTEGER PRIMARY KEY,
    LocationID TEXT NOT NULL COLLATE NOCASE,
    ItemID TEXT NOT NULL COLLATE NOCASE,
    HospNum TEXT COLLATE NOCASE,
    IdNum TEXT COLLATE NOCASE,
    TransDate DATETIME NOT NULL,
    RefNum TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    TransType TEXT DEFAULT '',
    Quantity INTEGER NOT NULL DEFAULT 0,
    Amount DECIMAL NOT NULL DEFAULT 0,
    RoomID TEXT DEFAULT '',
    StockSource TEXT DEFAULT '',
    Remarks TEXT DEFAULT '',
    UserID TEXT
);
CREATE INDEX ixInvStockCardRefNum ON tbInvStockCard (RefNum, ItemID);
CREATE INDEX ixInvStockCardItem ON tbInvStockCard (ItemID, LocationID, TransDate);
CREATE INDEX ixInvStockCardIdNum ON tbInvStockCard (IdNum);
