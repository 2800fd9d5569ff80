#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The bill panel's look-ups in the payment catalogue (KavraPayment.db): every routine opens the
// catalogue afresh, binds the values it compares and compares them exactly.
namespace BillPanelCatalogue {

struct Biller
{
    QString productId;
    QString productCode;
};
struct BillType
{
    QString typeCode; // as stored: it may carry blanks
    QString detailType;
};

// Every biller name, in the order the catalogue gives them; nothing for a NULL name.
QList<std::optional<QString>> billerNames();
// The first biller of that name.
std::optional<Biller> findBiller(const QString& detailProduct);
// The type names of a biller, in the order the catalogue gives them.
QStringList typeNames(const QString& productId);
// The first type of that name that belongs to the biller.
std::optional<BillType> findType(const QString& detailType, const QString& productId);

} // namespace BillPanelCatalogue
