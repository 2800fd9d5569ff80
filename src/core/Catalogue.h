#pragma once

#include <QString>

#include <QStringList>

// Payment catalogue lookups: the entries of the transaction list's three filter lists and the
// product-code rule. Every routine opens the catalogue (openPaymentDb) before each query.

// Empties ProductSelection; the TypeTrx of every tblTrxKavra row.
QStringList transactionTypeNames();
// The product names of the type's product table; remembers the type and its table in
// ProductSelection. Every failing step is skipped: nothing found gives an empty list.
QStringList productNamesOfType(const QString& type);
// The detail types of the product (of the table productNamesOfType remembered); remembers its id.
QStringList detailTypesOfProduct(const QString& product);
// The product code of the three display names; also left in GatewayExchange.productCode.
QString resolveProductCode(const QString& type, const QString& product, const QString& detail);
// The trimmed detailType of the tblTypePayment row with that typeCode; closes the connection.
QString getDetailTypeByTypeCode(const QString& typeCode);

// The resolve steps that searchTransactions shares: productIdForTypes is the product id the
// sub-type lookup uses; it takes the ProductID of a product row that is found.
void resolveProductCodeSteps(const QString& type, const QString& product, const QString& detail,
                             QString& productIdForTypes);

