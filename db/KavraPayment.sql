-- DB/KavraPayment.db: the product catalogue, delivered filled and only read by the program.

CREATE TABLE tblTrxKavra (
  TypeTrx TEXT,
  detailTrx TEXT,
  tblProduct TEXT,
  trxID TEXT
);

CREATE TABLE tblProductPayment (
  detailProduct TEXT,
  ProductID TEXT,
  ProductCode TEXT
);

CREATE TABLE tblTypePayment (
  detailType TEXT,
  productID TEXT,
  typeCode TEXT
);

CREATE TABLE tblProductTopup (
  detailProduct TEXT,
  ProductCode TEXT,
  ProductID TEXT
);

CREATE TABLE tblTypeTopup2 (
  cardName TEXT,
  denom TEXT,
  voucherID TEXT
);

CREATE TABLE tblProductToken (
  detailProduct TEXT,
  ProductCode TEXT
);

CREATE TABLE tblSubProductToken (
  productCode TEXT,
  tokenDetailType TEXT,
  ProductID TEXT
);

CREATE TABLE tblTypeToken (
  tokenID TEXT,
  detailType TEXT,
  typeCode TEXT
);

-- Transaction types of the list filter. tblProduct names the table that lists the type's products.
INSERT INTO tblTrxKavra (TypeTrx, detailTrx, tblProduct, trxID) VALUES
  ('Semua Trx', 'Semua Trx', '', '303'),
  ('Payment', 'Payment', 'tblProductPayment', '101'),
  ('Topup', 'Topup', 'tblProductTopup', '202');

-- Billers. The bill log rows carry the resolved product code.
INSERT INTO tblProductPayment (detailProduct, ProductID, ProductCode) VALUES
  ('PLN', '20203', 'PLN'),
  ('TELKOM', '20101', 'TEL'),
  ('PGN', '20301', 'PGN'),
  ('WOM FINANCE', '20401', 'WOM'),
  ('OTO FINANCE', '20402', 'OTO'),
  ('MULTI BILLER', '20501', 'MBL'),
  ('Cicilan Kendaraan', '20601', 'CKD'),
  ('Kartu Kredit', '20701', 'KK'),
  ('Kredit Tanpa Agunan', '20801', 'KTA'),
  ('DEV BILLER', '29901', 'DEV');

-- Sub-types of the billers; typeCode is the product code the gateway knows (read trimmed).
INSERT INTO tblTypePayment (detailType, productID, typeCode) VALUES
  ('POSTPAID', '20203', 'PLN '),
  ('PREPAID', '20203', 'PPLN'),
  ('NON TAGIHAN LISTRIK', '20203', 'NPLN'),
  ('WOM FINANCE', '20401', 'WOM'),
  ('SUZUKI FINANCE', '20501', 'SUF'),
  ('ADIRA FINANCE', '20501', 'ADR'),
  ('OTO KARSA DANA', '20601', 'OTMT'),
  ('BII FINANCE', '20601', 'BIIF'),
  ('CITIBANK', '20701', 'CBE'),
  ('GE MONEY', '20701', 'GEF'),
  ('ANZ', '20801', 'KANZ'),
  ('HSBC', '20801', 'KHSB'),
  ('SCB', '20801', 'KSCB'),
  ('GE MONEY', '20801', 'KGEF'),
  ('CITIBANK', '20801', 'KCBE'),
  ('POSTPAID', '29901', 'DEV'),
  ('PREPAID', '29901', 'DEV2');

-- Mobile top-up operators. A top-up log row carries the operator's name, so the code is the name.
INSERT INTO tblProductTopup (detailProduct, ProductCode, ProductID) VALUES
  ('Telkomsel', 'Telkomsel', '30101'),
  ('Indosat', 'Indosat', '30102'),
  ('XL', 'XL', '30103'),
  ('Three', 'Three', '30104'),
  ('Smartfren', 'Smartfren', '30105'),
  ('Axis', 'Axis', '30106'),
  ('Esia', 'Esia', '30107'),
  ('Flexi', 'Flexi', '30108');

-- Denominations per operator; voucherID is the item number of the retail point of sale.
INSERT INTO tblTypeTopup2 (cardName, denom, voucherID) VALUES
  ('Telkomsel', '5000', '911001'),
  ('Telkomsel', '10000', '911002'),
  ('Telkomsel', '20000', '911003'),
  ('Telkomsel', '25000', '911004'),
  ('Telkomsel', '50000', '911005'),
  ('Telkomsel', '100000', '911006'),
  ('Indosat', '5000', '910101'),
  ('Indosat', '10000', '910102'),
  ('Indosat', '20000', '910103'),
  ('Indosat', '25000', '910104'),
  ('Indosat', '50000', '910105'),
  ('Indosat', '100000', '910106'),
  ('XL', '5000', '911101'),
  ('XL', '10000', '911102'),
  ('XL', '20000', '911103'),
  ('XL', '25000', '911104'),
  ('XL', '50000', '911105'),
  ('XL', '100000', '911106'),
  ('Three', '5000', '918901'),
  ('Three', '10000', '918902'),
  ('Three', '20000', '918903'),
  ('Three', '25000', '918904'),
  ('Three', '50000', '918905'),
  ('Three', '100000', '918906'),
  ('Smartfren', '5000', '913401'),
  ('Smartfren', '10000', '913402'),
  ('Smartfren', '20000', '913403'),
  ('Smartfren', '25000', '913404'),
  ('Smartfren', '50000', '913405'),
  ('Smartfren', '100000', '913406'),
  ('Axis', '5000', '910801'),
  ('Axis', '10000', '910802'),
  ('Axis', '20000', '910803'),
  ('Axis', '25000', '910804'),
  ('Axis', '50000', '910805'),
  ('Axis', '100000', '910806'),
  ('Esia', '5000', '913301'),
  ('Esia', '10000', '913302'),
  ('Esia', '20000', '913303'),
  ('Esia', '25000', '913304'),
  ('Esia', '50000', '913305'),
  ('Esia', '100000', '913306'),
  ('Flexi', '5000', '913001'),
  ('Flexi', '10000', '913002'),
  ('Flexi', '20000', '913003'),
  ('Flexi', '25000', '913004'),
  ('Flexi', '50000', '913005'),
  ('Flexi', '100000', '913006');

-- E-vouchers of the voucher supplier: products, their voucher types (each with a token id) and amounts.
INSERT INTO tblProductToken (detailProduct, ProductCode) VALUES
  ('Voucher Game', 'VGAME'),
  ('Voucher Streaming', 'VSTRM'),
  ('Voucher Belanja', 'VBLJ');

INSERT INTO tblSubProductToken (productCode, tokenDetailType, ProductID) VALUES
  ('VGAME', 'Garuda Points', 'GRP'),
  ('VGAME', 'Nusa Credits', 'NSC'),
  ('VSTRM', 'Layar Kita', 'LYK'),
  ('VBLJ', 'Belanja Mart', 'BLM');

INSERT INTO tblTypeToken (tokenID, detailType, typeCode) VALUES
  ('GRP', '10000', 'GRP10'),
  ('GRP', '20000', 'GRP20'),
  ('GRP', '50000', 'GRP50'),
  ('NSC', '10000', 'NSC10'),
  ('NSC', '25000', 'NSC25'),
  ('NSC', '50000', 'NSC50'),
  ('LYK', '30000', 'LYK30'),
  ('LYK', '60000', 'LYK60'),
  ('BLM', '25000', 'BLM25'),
  ('BLM', '50000', 'BLM50'),
  ('BLM', '100000', 'BLM100');
