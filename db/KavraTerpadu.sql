-- DB/KavraTerpadu.db: the lists of the collective payment.

CREATE TABLE tblDataPIC (
  idPIC INTEGER PRIMARY KEY,
  nama TEXT,
  alamat TEXT
);

CREATE TABLE tblDataCustomer (
  noKolektif TEXT,
  customerID TEXT,
  nama TEXT,
  blth TEXT,
  tagihan TEXT,
  denda TEXT,
  adminBank TEXT,
  totalTagihan TEXT,
  standMeter TEXT,
  status TEXT,
  idPIC TEXT
);
CREATE INDEX idxDataCustomerPIC ON tblDataCustomer (idPIC);
CREATE INDEX idxDataCustomerID ON tblDataCustomer (customerID);

-- Work list of the main window's bill panel; emptied at every start of the main window.
CREATE TABLE tblDataCustomerInq_temp (
  noKolektif TEXT,
  customerID TEXT,
  nama TEXT,
  blth TEXT,
  tagihan TEXT,
  denda TEXT,
  adminBank TEXT,
  totalTagihan TEXT,
  standMeter TEXT,
  status TEXT,
  idPIC TEXT
);
CREATE INDEX idxDataCustomerInqTempID ON tblDataCustomerInq_temp (customerID);

-- Inquiry answers of the main window's bill panel; emptied at every start of the main window.
CREATE TABLE tblAddDataTrx_temp (
  LogID TEXT,
  Tanggal_Transaksi TEXT,
  customer_ID TEXT,
  keterangan TEXT,
  messageTrx TEXT
);
