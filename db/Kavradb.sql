-- DB/Kavradb.db: the transaction database.
-- Column orders are fixed: the inserts of the program give their values by position.
-- No column is unique: trace numbers repeat once the counter wraps.

CREATE TABLE tblTransactionLog (
  LogID TEXT,
  Tanggal_Transaksi TEXT,
  Type_Transaksi TEXT,
  ProductID TEXT,
  amount TEXT,
  No_Tujuan TEXT,
  No_Struk TEXT,
  VoucherSN TEXT,
  referenceNo TEXT,
  customer_ID TEXT,
  status TEXT,
  Deposit_Sebelum_Trx TEXT,
  Deposit_Setelah_Trx TEXT,
  StaffID TEXT,
  TerminalID TEXT
);
-- Every list, total and update finds its rows by the request time.
CREATE INDEX idxTransactionLogTanggal ON tblTransactionLog (Tanggal_Transaksi);
-- The rows whose outcome is unknown, which every sale and payment looks for before it is sent. The
-- check's statements repeat this condition term for term (else SQLite does not use the index);
-- files made without it get it, defined as here, when the program opens them.
CREATE INDEX IF NOT EXISTS idxTransactionLogUnknownOutcome ON tblTransactionLog (Tanggal_Transaksi) WHERE (status = 'none' OR status GLOB 'Sedang Proses*');
-- The bill payments of one customer, which the collective window's "Bayar" reads for each customer
-- (this month's "Sukses" or unknown outcome). Its statement repeats the condition; files made
-- without it get it when the program opens them.
CREATE INDEX IF NOT EXISTS idxTransactionLogCustomerPayment ON tblTransactionLog (customer_ID, Tanggal_Transaksi) WHERE Type_Transaksi = 'Payment';

CREATE TABLE tblTotalTrx (
  Type_Transaksi TEXT,
  Produk TEXT,
  Tanggal TEXT,
  Total_Transaksi TEXT,
  Total_Amount TEXT
);

CREATE TABLE tblStaff (
  StaffID TEXT,
  TerminalID TEXT,
  Tanggal_Transaksi TEXT
);

CREATE TABLE tblPIN (
  PIN TEXT
);

CREATE TABLE tblTopupTrx (
  Tanggal TEXT,
  Type_Transaksi TEXT,
  Total_Transaksi TEXT,
  Total_Amount TEXT
);

-- Detail rows of bill payments and prepaid purchases, joined to their log row on Tanggal_Transaksi.
CREATE TABLE tblAddDataTrxPLN (
  LogID TEXT,
  Tanggal_Transaksi TEXT,
  Nama TEXT,
  BillRef TEXT,
  SRRN TEXT,
  NonSubsidi TEXT,
  TarifDaya TEXT,
  Periode TEXT,
  Meter TEXT,
  admFee TEXT,
  Tagihan TEXT,
  Total TEXT
);
CREATE INDEX idxAddDataTrxPLNTanggal ON tblAddDataTrxPLN (Tanggal_Transaksi);

CREATE TABLE tblAddDataTrxPPLN (
  LogID TEXT,
  Tanggal_Transaksi TEXT,
  customer_ID TEXT,
  referenceNo TEXT,
  messageTrx TEXT
);
CREATE INDEX idxAddDataTrxPPLNTanggal ON tblAddDataTrxPPLN (Tanggal_Transaksi);

CREATE TABLE tblAddDataTrxTELKOM (
  LogID TEXT,
  Tanggal_Transaksi TEXT,
  customer_ID TEXT,
  referenceNo TEXT,
  messageTrx TEXT
);

CREATE TABLE tblAddDataTrxSYB (
  LogID TEXT,
  Tanggal_Transaksi TEXT,
  productCode TEXT,
  customer_ID TEXT,
  referenceNo TEXT,
  messageTrx TEXT,
  messageTrx2 TEXT
);

CREATE TABLE tblAddDataTrxBII (
  LogID TEXT,
  Tanggal_Transaksi TEXT,
  productCode TEXT,
  Customer_ID TEXT,
  referenceNo TEXT,
  messageTrx TEXT
);

CREATE TABLE tblAddDataTrxPGN (
  LogID TEXT,
  Tanggal_Transaksi TEXT,
  customer_ID TEXT,
  referenceNo TEXT,
  messageTrx TEXT
);

CREATE TABLE tblAddDataTrxNPLN (
  LogID TEXT,
  Tanggal_Transaksi TEXT,
  customer_ID TEXT,
  referenceNo TEXT,
  messageTrx TEXT
);

CREATE TABLE tblAddDataTrxMULTIBILL (
  LogID TEXT,
  Tanggal_Transaksi TEXT,
  customer_ID TEXT,
  referenceNo TEXT,
  messageTrx TEXT,
  messageTrx2 TEXT
);

-- What each bill payment pays, as the inquiry it was made from answered it: written with the
-- payment's "none" log row and in its transaction (LogRowID: that row's rowid, beside its LogID and
-- time). The inquiry that settles a payment of unknown outcome compares its own answer with it
-- (Periods: the bill periods "yyyymm" paid, joined by ","; "" when the answer names none), and a
-- payment it finds paid gets its log row's No_Tujuan and its postpaid detail row (the columns of
-- tblAddDataTrxPLN, BillRef and SRRN empty: only the payment's own answer carries them; NULL for
-- other products) from it. Made on older files when they are opened.
CREATE TABLE IF NOT EXISTS tblPaymentBill (
  LogRowID INTEGER PRIMARY KEY,
  LogID TEXT,
  Tanggal_Transaksi TEXT,
  Periods TEXT,
  No_Tujuan TEXT,
  Nama TEXT,
  BillRef TEXT,
  SRRN TEXT,
  NonSubsidi TEXT,
  TarifDaya TEXT,
  Periode TEXT,
  Meter TEXT,
  admFee TEXT,
  Tagihan TEXT,
  Total TEXT
);

-- What a prepaid electricity purchase sent that its log row does not hold, found by the row's trace
-- number, request time and meter: the inquiry's record and the option digit its request carried.
-- The advice that settles a purchase of unknown outcome repeats them.
CREATE TABLE IF NOT EXISTS tblPrepaidPurchase (
  LogID TEXT,
  Tanggal_Transaksi TEXT,
  Meter TEXT,
  InquiryRecord TEXT,
  OptionDigit TEXT,
  PRIMARY KEY (LogID, Tanggal_Transaksi, Meter)
);

-- Stored receipt texts that only the legacy reprint window reads; nothing writes them.
CREATE TABLE tblAddDataTrxSPLN (
  tanggal_Transaksi TEXT,
  customer_ID TEXT,
  referenceNo TEXT,
  messageTrx TEXT,
  LogID TEXT
);
CREATE TABLE tblAddDataTrxMultimedia (LogID TEXT, Tanggal_Transaksi TEXT, customer_ID TEXT, referenceNo TEXT, messageTrx TEXT);
CREATE TABLE tblAddDataTrxSeluler (LogID TEXT, Tanggal_Transaksi TEXT, customer_ID TEXT, referenceNo TEXT, messageTrx TEXT);
CREATE TABLE tblAddDataTrxRBS (LogID TEXT, Tanggal_Transaksi TEXT, customer_ID TEXT, referenceNo TEXT, messageTrx TEXT);
CREATE TABLE tblAddDataTrxSCB (LogID TEXT, Tanggal_Transaksi TEXT, customer_ID TEXT, referenceNo TEXT, messageTrx TEXT);
CREATE TABLE tblAddDataTrxANZ (LogID TEXT, Tanggal_Transaksi TEXT, customer_ID TEXT, referenceNo TEXT, messageTrx TEXT);
CREATE TABLE tblAddDataTrxHSBC (LogID TEXT, Tanggal_Transaksi TEXT, customer_ID TEXT, referenceNo TEXT, messageTrx TEXT);
CREATE TABLE tblAddDataTrxKRBS (LogID TEXT, Tanggal_Transaksi TEXT, customer_ID TEXT, referenceNo TEXT, messageTrx TEXT);
CREATE TABLE tblAddDataTrxKSCB (LogID TEXT, Tanggal_Transaksi TEXT, customer_ID TEXT, referenceNo TEXT, messageTrx TEXT);
CREATE TABLE tblAddDataTrxKANZ (LogID TEXT, Tanggal_Transaksi TEXT, customer_ID TEXT, referenceNo TEXT, messageTrx TEXT);
CREATE TABLE tblAddDataTrxKHSB (LogID TEXT, Tanggal_Transaksi TEXT, customer_ID TEXT, referenceNo TEXT, messageTrx TEXT);

-- Delivered rows.
INSERT INTO tblStaff (StaffID, TerminalID, Tanggal_Transaksi) VALUES ('', '0', '');

-- One totals row per transaction type, then one per type and product code whose totals are shown.
INSERT INTO tblTotalTrx (Type_Transaksi, Produk, Tanggal, Total_Transaksi, Total_Amount) VALUES
  ('Semua Trx', '', '', '0', '0'),
  ('Payment', '', '', '0', '0'),
  ('Topup', '', '', '0', '0'),
  ('Token', '', '', '0', '0'),
  ('Payment', 'PLN', '', '0', '0'),
  ('Payment', 'PPLN', '', '0', '0'),
  ('Payment', 'NPLN', '', '0', '0'),
  ('Payment', 'DEV', '', '0', '0'),
  ('Payment', 'DEV2', '', '0', '0'),
  ('Payment', 'TEL', '', '0', '0'),
  ('Payment', 'PGN', '', '0', '0'),
  ('Payment', 'WOM', '', '0', '0'),
  ('Payment', 'OTO', '', '0', '0'),
  ('Payment', 'SUF', '', '0', '0'),
  ('Payment', 'ADR', '', '0', '0'),
  ('Payment', 'OTMT', '', '0', '0'),
  ('Payment', 'BIIF', '', '0', '0'),
  ('Payment', 'CBE', '', '0', '0'),
  ('Payment', 'GEF', '', '0', '0'),
  ('Payment', 'KANZ', '', '0', '0'),
  ('Payment', 'KHSB', '', '0', '0'),
  ('Payment', 'KSCB', '', '0', '0'),
  ('Payment', 'KGEF', '', '0', '0'),
  ('Payment', 'KCBE', '', '0', '0'),
  ('Topup', 'Telkomsel', '', '0', '0'),
  ('Topup', 'Indosat', '', '0', '0'),
  ('Topup', 'XL', '', '0', '0'),
  ('Topup', 'Three', '', '0', '0'),
  ('Topup', 'Smartfren', '', '0', '0'),
  ('Topup', 'Axis', '', '0', '0'),
  ('Topup', 'Esia', '', '0', '0'),
  ('Topup', 'Flexi', '', '0', '0');
