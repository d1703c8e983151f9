-- The check list of a transfer as the operator ticked it: one row per item of the list that was
-- ever ticked or unticked, as it stands now, with who and when. Made with a new central database
-- and added to an existing one when it is opened.

CREATE TABLE IF NOT EXISTS AKTARIM_CALISMA_KONTROLLERI (
    CALISMA_ID INTEGER NOT NULL REFERENCES AKTARIM_CALISMALARI (ID) ON DELETE CASCADE,
    -- The item's number in the list (1 for the first group) and its text.
    SIRA INTEGER NOT NULL,
    METIN TEXT NOT NULL DEFAULT '',
    ISARETLI INTEGER NOT NULL CHECK (ISARETLI IN (0, 1)),
    KULLANICIID INTEGER NOT NULL,
    -- ISO 8601 with the time zone, as the workstation's clock gave it.
    ZAMAN TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (CALISMA_ID, SIRA)
);
