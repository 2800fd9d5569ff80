-- The demo's till, applied to the point-of-sale stand-in by tools/demo.sh (sqlite3 demo/pos.db < this).
-- In a store, the customer pays each mobile top-up at the till and the chain's point-of-sale system
-- then marks the client's row settled (any "Blocked" value but '0'); until it does, the client refuses
-- the same staff's next top-up ("Belum melakukan settlement..."). The demo has no till: the stand-in
-- settles each row as the client writes it, and settles now what an earlier run left open.
CREATE TRIGGER IF NOT EXISTS "demoTillSettlesTopup"
AFTER INSERT ON "Palindra Sukma Jaya, PT$Kavra Transaction"
WHEN NEW."Blocked" = '0'
BEGIN
  UPDATE "Palindra Sukma Jaya, PT$Kavra Transaction" SET "Blocked" = '1' WHERE rowid = NEW.rowid;
END;

UPDATE "Palindra Sukma Jaya, PT$Kavra Transaction" SET "Blocked" = '1' WHERE "Blocked" = '0';
