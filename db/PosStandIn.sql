-- The point-of-sale stand-in: the tables of the retail chain's database that the client uses,
-- in a SQLite file that the client reaches through the SQLite ODBC driver and attaches as "dbo".
-- Column types are text except the transaction number, as the client writes them.

CREATE TABLE "Palindra Sukma Jaya, PT$Staff" (
  "ID" TEXT,
  "Name" TEXT,
  "Password2" TEXT
);

CREATE TABLE "Palindra Sukma Jaya, PT$POS Terminal" (
  "No_" TEXT,
  "Store No_" TEXT,
  "Kavra Terminal" TEXT
);

CREATE TABLE "Palindra Sukma Jaya, PT$Kavra Transaction" (
  "ID" TEXT,
  "Date" TEXT,
  "VoucherSN" TEXT,
  "ReferenceNo" TEXT,
  "Denom" TEXT,
  "Destination" TEXT,
  "Blocked" TEXT,
  "External Barcode No_" TEXT,
  "Time" TEXT,
  "POS Terminal No_" TEXT,
  "StaffID" TEXT,
  "Store No_" TEXT,
  "Transaction No_" INTEGER,
  "Receipt No_" TEXT
);
CREATE INDEX "idxKavraTransactionOpen" ON "Palindra Sukma Jaya, PT$Kavra Transaction" ("StaffID", "POS Terminal No_", "Blocked");

CREATE TABLE vendo21 (
  "TraceNo" TEXT,
  "Date" TEXT,
  "Time" TEXT,
  "VoucherSN" TEXT,
  "ReferenceNo" TEXT,
  "Amount" TEXT,
  "Destination" TEXT,
  "Blocked" TEXT,
  "PLU" TEXT,
  "StaffID" TEXT,
  "TerminalID" TEXT
);

-- The table the developer test window's connection test reads: one row with a name.
CREATE TABLE tarsel (
  "Name" TEXT
);
INSERT INTO tarsel ("Name") VALUES ('Toko Stand-in');
