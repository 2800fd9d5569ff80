/*
 * Selects the logged transactions of a filter, turns them into tab-separated Windows-1252 bytes
 * and writes those to a file. exportRows runs first and leaves its rows in the shared result set;
 * exportFileBytes reads that result set, and writeExportFile stores the bytes. The product code
 * travels through GatewayExchange.productCode rather than a return value, so a lookup that finds
 * nothing leaves an earlier code in force for the query. A filter that selects nothing gives
 * nullptr, while an empty result and an unwritten file are thrown.
 */
#include "translog/TransactionExport.h"

#include "core/DatabaseError.h"
#include "core/GatewayExchange.h"
#include "core/KavraError.h"
#include "platform/OutputFile.h"
#include "core/SharedDatabase.h"
#include "platform/Windows1252.h"


namespace {

const QString kSource = QStringLiteral("exportTransactionList");

} // namespace

const QStringList& transactionExportHeaders()
{
    static const QStringList names{
        QStringLiteral("logID"), QStringLiteral("Tanggal Transaksi"), QStringLiteral("Type Transaksi"),
        QStringLiteral("Produk"), QStringLiteral("Amount"), QStringLiteral("No Tujuan"), QStringLiteral("No Struk"),
        QStringLiteral("Voucher SN"), QStringLiteral("referenceNo"), QStringLiteral("ID Pelanggan"),
        QStringLiteral("Status"), QStringLiteral("Deposit sebelum Trx"), QStringLiteral("Deposit setelah Trx"),
        QStringLiteral("Staff ID"), QStringLiteral("Terminal ID")};
    return names;
}

const QStringList& settlementExportHeaders()
{
    static const QStringList names{
        QStringLiteral("logID"), QStringLiteral("Tanggal Transaksi"), QStringLiteral("Type Transaksi"),
        QStringLiteral("Produk"), QStringLiteral("Amount"), QStringLiteral("No Tujuan"),
        QStringLiteral("Voucher SN"), QStringLiteral("referenceNo"), QStringLiteral("ID Pelanggan"),
        QStringLiteral("Status"), QStringLiteral("Deposit sebelum Trx"), QStringLiteral("Deposit setelah Trx")};
    return names;
}

// The product code of the display names: the product's code, then its detail type's code; each
// found row replaces GatewayExchange.productCode, none leaves it as it was.
void lookUpExportProductCode(const QString& product, const QString& detail)
{
    // A reference, so each assignment below changes the shared record at once.
    QString& code = GatewayExchange::instance().productCode;
    // Copied out of the product row before the second query opens its own result; it stays empty
    // when no product matched.
    QString productId;
    openPaymentDb();
    ResultSet& products = openRecordset(QStringLiteral("SELECT * FROM tblProductPayment WHERE detailProduct = ?"),
                                        {product});
    if (products.recordCount() > 0) {
        code = products.text(QStringLiteral("ProductCode"));
        productId = products.text(QStringLiteral("ProductID"));
    }
    openPaymentDb();
    ResultSet& types = openRecordset(
        QStringLiteral("SELECT * FROM tblTypePayment WHERE detailType = ? AND productID = ?"), {detail, productId});
    // A matching detail type overrides the product's code, with surrounding blanks removed:
    // product code "A" and type code " A1 " leave "A1".
    if (types.recordCount() > 0)
        code = types.text(QStringLiteral("typeCode")).trimmed();
}

const ResultSet* exportRows(const TransactionFilter& filter)
{
    // Must come before the queries, because the product branch builds its LIKE pattern from the
    // code this leaves behind.
    lookUpExportProductCode(filter.product, filter.detail);
    openKavraDb();
    const QString range = QStringLiteral("SELECT * FROM tblTransactionLog WHERE Tanggal_Transaksi BETWEEN ? AND ?");
    const QVariantList days{rangeStart(filter.from), rangeEnd(filter.to)};
    const ResultSet* rows = nullptr;
    // The first matching case decides. "Semua Trx" ignores product and detail; a type with a
    // product searches by product code, so code "12" gives the pattern "12%"; a type alone
    // searches by type. A type with a detail but no product, or no type at all, ends in nullptr.
    if (filter.type == QLatin1String("Semua Trx"))
        rows = &openRecordset(range, days);
    else if (!filter.type.isEmpty() && !filter.product.isEmpty())
        // The code comes from the catalogue: a prefix of the product id, its characters no wildcards.
        rows = &openRecordset(range + QStringLiteral(" AND ProductID LIKE ? ESCAPE '\\'"),
                              days + QVariantList{exactLikeText(GatewayExchange::instance().productCode) + QLatin1Char('%')});
    else if (!filter.type.isEmpty() && filter.detail.isEmpty())
        rows = &openRecordset(range + QStringLiteral(" AND Type_Transaksi LIKE ?"), days + QVariantList{filter.type});
    else
        return nullptr;
    // Thrown rather than returned, so a caller that gets a pointer has at least one row and no
    // file with just a header is made.
    if (rows->recordCount() == 0)
        throwDatabaseError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."),
                           kSource);
    return rows;
}

QByteArray exportFileBytes(const ResultSet& rows, const QStringList& names)
{
    // Counted from the result, not from the names, since the two may differ.
    const int columns = int(rows.columnNames().size());
    QString header;
    for (int i = 0; i < names.size(); ++i) {
        header += names.at(i);
        // With 15 columns and 12 names, i stops at 11, below 14, so even the last name gets a tab;
        // with 15 names the last one gets none.
        if (i < columns - 1)
            header += QLatin1Char('\t');
    }
    header += QLatin1String("\r\n");

    // Every value followed by three blanks, a tab between values, CR LF after each row: per row
    // the values, four more bytes per value, and one more for the row.
    qsizetype size = 0;
    for (int row = 0; row < rows.rowCount(); ++row)
        for (int column = 0; column < columns; ++column)
            size += rows.cell(row, column).size() + 4;
    // For 15 columns a row adds 14 tabs, 45 blanks and CR LF, which is 61 bytes: 15 * 4 + 1.
    size += rows.rowCount();

    QByteArray bytes = Windows1252::encode(header);
    const qsizetype start = bytes.size();
    // The rows are written through a raw pointer with no further growth, so any change to the
    // separators below must also change the size sum, which counts one byte per UTF-16 unit.
    bytes.resize(start + size);
    char* out = bytes.data() + start;
    for (int row = 0; row < rows.rowCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            if (column > 0)
                *out++ = '\t';
            const QStringView value = rows.cell(row, column);
            // The returned pointer is the place just after the encoded value, where the blanks go.
            out = Windows1252::encodeInto(value, out);
            *out++ = ' ';
            *out++ = ' ';
            *out++ = ' ';
        }
        *out++ = '\r';
        *out++ = '\n';
    }
    // Cuts off whatever part of the reserved space the encoder did not use.
    bytes.truncate(out - bytes.constData());
    return bytes;
}

void writeExportFile(const QString& path, const QByteArray& bytes, const ProgramFiles& programFiles)
{
    const OutputFileResult saved = writeOutputFile(path, programFiles, bytes);
    if (!saved.written())
        throw KavraError(KavraError::PathFileAccessError, exportNotWrittenMessage(path, saved), kSource);
}
