/*
 * Looks up transaction types, products and detail types in the payment database, and works out the
 * product code for a chosen combination. The listing functions share state through
 * ProductSelection: productNamesOfType stores the product table's name, and detailTypesOfProduct
 * reads it, so they run in that order. Resolving a code does not use that selection; it writes its
 * result into GatewayExchange and remembers the last product id between calls. Stored table names
 * only choose among fixed SQL texts, while values are bound as parameters.
 */
#include "core/Catalogue.h"

#include "core/DatabaseError.h"
#include "core/GatewayExchange.h"
#include "core/ProductSelection.h"
#include "core/SharedDatabase.h"
#include "core/SharedRecords.h"
#include "core/SkipFailingSteps.h"
#include "core/WindowHelpers.h"

#include <QStringList>

namespace {

// The ProductID of the last product row resolveProductCode found; kept between calls.
QString& lastResolvedProductId()
{
    // Built once, on first use. The callback captures this pointer, so it empties the string in
    // place and the object must stay allocated.
    static QString* productId = [] {
        auto* kept = new QString;
        SharedRecords::madeWith([kept] { kept->clear(); });
        return kept;
    }();
    return *productId;
}

// A reference into the exchange object: assigning to it changes the code held there.
QString& currentProductCode()
{
    return GatewayExchange::instance().productCode;
}

enum class ProductTable { Payment, Topup, Token };

// The product table a tblTrxKavra row names, from the fixed list: a stored name never becomes SQL.
ProductTable productTableNamed(const QString& name)
{
    if (name.compare(QLatin1String("tblProductPayment"), Qt::CaseInsensitive) == 0)
        return ProductTable::Payment;
    if (name.compare(QLatin1String("tblProductTopup"), Qt::CaseInsensitive) == 0)
        return ProductTable::Topup;
    if (name.compare(QLatin1String("tblProductToken"), Qt::CaseInsensitive) == 0)
        return ProductTable::Token;
    // Any other name, the empty one included, ends here.
    throwDatabaseError(QStringLiteral("no such table: '%1'").arg(name), QStringLiteral("Catalogue"));
}

QString selectAllProductsSql(ProductTable table)
{
    switch (table) {
    case ProductTable::Payment:
        return QStringLiteral("SELECT * FROM tblProductPayment");
    case ProductTable::Topup:
        return QStringLiteral("SELECT * FROM tblProductTopup");
    case ProductTable::Token:
        break;
    }
    return QStringLiteral("SELECT * FROM tblProductToken");
}

// Steps 1 and 2 of the product-code rule, for a product table that resolves.
void resolveInProductTable(ProductTable table, const QString& product, const QString& detail,
                           QString& productIdForTypes)
{
    // Without a matching product, both the code and productIdForTypes keep their earlier values,
    // and the type query below uses that kept id.
    openPaymentDb();
    const QString sql = table == ProductTable::Payment
        ? QStringLiteral("SELECT * FROM tblProductPayment WHERE detailProduct = ?")
        : QStringLiteral("SELECT * FROM tblProductTopup WHERE detailProduct = ?");
    ResultSet& products = openRecordset(sql, {product});
    if (products.recordCount() > 0) {
        currentProductCode() = products.text(QStringLiteral("ProductCode"));
        productIdForTypes = products.text(QStringLiteral("ProductID"));
    }

    openPaymentDb();
    ResultSet& types = openRecordset(
        QStringLiteral("SELECT * FROM tblTypePayment WHERE detailType = ? AND productID = ?"),
        {detail, productIdForTypes});
    // A matching type outranks the product: if the product gave "P1" and the type row holds " T7
    // ", the code ends as "T7".
    if (types.recordCount() > 0)
        currentProductCode() = types.text(QStringLiteral("typeCode")).trimmed();
}

} // namespace

// A missing transaction row, or a table other than the payment and top-up ones, leaves the code
// and productIdForTypes unchanged instead of throwing.
void resolveProductCodeSteps(const QString& type, const QString& product, const QString& detail,
                             QString& productIdForTypes)
{
    openPaymentDb();
    ResultSet& types = openRecordset(QStringLiteral("SELECT * FROM tblTrxKavra WHERE detailTrx = ?"), {type});
    const QString productTable = types.recordCount() > 0 ? types.text(QStringLiteral("tblProduct")) : QString();
    if (productTable.compare(QLatin1String("tblProductPayment"), Qt::CaseInsensitive) == 0)
        resolveInProductTable(ProductTable::Payment, product, detail, productIdForTypes);
    else if (productTable.compare(QLatin1String("tblProductTopup"), Qt::CaseInsensitive) == 0)
        resolveInProductTable(ProductTable::Topup, product, detail, productIdForTypes);
}

QString resolveProductCode(const QString& type, const QString& product, const QString& detail)
{
    // Passing the kept id by reference lets a product found now serve later calls as well.
    resolveProductCodeSteps(type, product, detail, lastResolvedProductId());
    return currentProductCode();
}

QStringList transactionTypeNames()
{
    clearProductSelection();
    openPaymentDb();
    return openRecordset(QStringLiteral("SELECT * FROM tblTrxKavra")).columnTexts(QStringLiteral("TypeTrx"));
}

// Matches typeTrx, whereas resolveProductCodeSteps matches detailTrx, so the two type arguments
// are values of different columns.
QStringList productNamesOfType(const QString& type)
{
    ProductSelection& selection = ProductSelection::instance();
    selection.selectedType = type;
    QStringList names;
    SkipFailingSteps steps;
    // Without the type's row there is nothing to list: the later steps would read another result.
    bool typeFound = false;
    steps([&] {
        openPaymentDb();
        ResultSet& types = openRecordset(QStringLiteral("SELECT * FROM tblTrxKavra WHERE typeTrx = ?"),
                                         {selection.selectedType});
        if (types.recordCount() == 0)
            return;
        selection.productTable = types.text(QStringLiteral("tblProduct"));
        // Set last, after the table name has been stored, so the product step runs only with a
        // name from this type's row.
        typeFound = true;
    });
    if (!typeFound)
        return names;
    steps([&] {
        const ProductTable table = productTableNamed(selection.productTable);
        openPaymentDb();
        names = openRecordset(selectAllProductsSql(table)).columnTexts(QStringLiteral("detailProduct"));
    });
    return names;
}

// Needs the table name stored by productNamesOfType; productTableNamed throws when it is not one
// of the three known names.
QStringList detailTypesOfProduct(const QString& product)
{
    ProductSelection& selection = ProductSelection::instance();
    const ProductTable table = productTableNamed(selection.productTable);
    openPaymentDb();
    ResultSet& products = openRecordset(selectAllProductsSql(table) + QStringLiteral(" WHERE detailProduct LIKE ?"), {product});
    // Copied into the selection before the result is closed, because the next query filters by it.
    selection.productId = products.text(QStringLiteral("ProductID"));
    products.close();

    openPaymentDb();
    // The product id comes from a stored row: compared exactly, not as a pattern.
    return openRecordset(QStringLiteral("SELECT * FROM tblTypePayment WHERE productID LIKE ? ESCAPE '\\'"),
                         {exactLikeText(selection.productId)})
        .columnTexts(QStringLiteral("detailType"));
}

QString getDetailTypeByTypeCode(const QString& typeCode)
{
    openPaymentDb();
    ResultSet& types = openRecordset(QStringLiteral("SELECT * FROM tblTypePayment WHERE typeCode = ?"), {typeCode});
    // The text is copied out before the shared connection is closed, so the returned value does
    // not depend on the result set.
    const QString detailType = types.requiredText(QStringLiteral("detailType")).trimmed();
    closeSharedConnection();
    return detailType;
}
