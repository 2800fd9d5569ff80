#pragma once

#include <QString>

// Payment catalogue lookups: the main window's three filter lists and the product-code rule.
// Every routine opens the catalogue (openPaymentDb) before each query.

// Empties ProductSelection and appends the TypeTrx of every tblTrxKavra row to cboTypeTrx.
void fillTypeTrxCombo();
// Refills cboProduk with the products of the type shown in cboTypeTrx. Never raises.
void fillProductCombo();
// Refills imgcboTypeProduk with the detail types of the product shown in cboProduk.
void fillDetailTypeCombo();
// The product code of the three display names; also left in GatewayExchange.productCode.
QString resolveProductCode(const QString& type, const QString& product, const QString& detail);
// The trimmed detailType of the tblTypePayment row with that typeCode; closes the connection.
QString getDetailTypeByTypeCode(const QString& typeCode);

// The resolve steps that searchTransactions shares: productIdForTypes is the product id the
// sub-type lookup uses; it takes the ProductID of a product row that is found.
void resolveProductCodeSteps(const QString& type, const QString& product, const QString& detail,
                             QString& productIdForTypes);

