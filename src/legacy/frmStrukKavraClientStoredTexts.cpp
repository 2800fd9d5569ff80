// The stored-text reprints: a detail row's biller receipt text found, cut into 50-character
// lines, previewed and printed as two copies in the format the operator chooses.

#include "legacy/frmStrukKavraClient.h"

#include "core/AppMessages.h"
#include "core/ClientRegistry.h"
#include "core/KavraError.h"
#include "legacy/LegacyReprintLayouts.h"
#include "receipts/ReceiptLogos.h"
#include "receipts/ReceiptPreviewText.h"
#include "receipts/ReceiptTexts.h"
#include "translog/ReprintDrivers.h"
#include "core/ResultSet.h"
#include "core/SharedDatabase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "legacy/frmPreviewStruk.h"

namespace {

using Reprint = frmStrukKavraClient::StoredTextReprint;

constexpr int PieceLength = 50;
constexpr int LastLine = 25;

enum class DetailTable { Spln, Telkom, Product, Card };

struct StoredTextRow
{
    Reprint reprint;
    const char* source;
    DetailTable table;
    bool electricity; // line 1 to the preview header, and the state cleared after a side-by-side print
    bool totals;      // the bank-fee and total lines
    const QString* logo;
};

const StoredTextRow kStoredTexts[] = {
    {Reprint::SPLN, "cetakUlangSPLN", DetailTable::Spln, true, false, &ReceiptLogo::Bri01Bitmap},
    {Reprint::TrxProduk, "cetakUlangTrxProduk", DetailTable::Product, false, true, &ReceiptLogo::Bri01Bitmap},
    {Reprint::KartuKredit, "cetakUlangKartuKredit", DetailTable::Card, false, true, &ReceiptLogo::Bri01Bitmap},
    {Reprint::SPLNPilih, "cetakUlangSPLNPilih", DetailTable::Spln, true, false, &ReceiptLogo::Bri01Bitmap},
    {Reprint::TELKOM, "reprintTELKOM", DetailTable::Telkom, false, true, &ReceiptLogo::Vor46},
    {Reprint::SPLNBaris, "cetakUlangSPLNBaris", DetailTable::Spln, true, false, &ReceiptLogo::Bri01Bitmap},
    {Reprint::TELKOMBaris, "cetakUlangTELKOMBaris", DetailTable::Telkom, false, true, &ReceiptLogo::Bri01Bitmap},
    {Reprint::KartuKreditBaris, "cetakUlangKartuKreditBaris", DetailTable::Card, false, true, &ReceiptLogo::Bri01Bitmap},
};

const StoredTextRow& rowOf(Reprint reprint)
{
    for (const StoredTextRow& row : kStoredTexts)
        if (row.reprint == reprint)
            return row;
    return kStoredTexts[0];
}

// The table a product's payments keep their texts in, by the product's name; none for another.
std::optional<QString> productTableName(const QString& product)
{
    static const QHash<QString, QString> products{{"Multimedia", "tblAddDataTrxMultimedia"},
                                                  {"Seluler", "tblAddDataTrxSeluler"},
                                                  {"TELKOM", "tblAddDataTrxTELKOM"}};
    const auto found = products.constFind(product.trimmed());
    return found == products.constEnd() ? std::nullopt : std::optional<QString>(*found);
}

// The detail tables a stored-text reprint may read: a fixed list, never a name built from input.
std::optional<QString> detailTableName(DetailTable table, const QString& product, const QString& detail)
{
    switch (table) {
    case DetailTable::Spln:
        return QStringLiteral("tblAddDataTrxSPLN");
    case DetailTable::Telkom:
        return QStringLiteral("tblAddDataTrxTELKOM");
    case DetailTable::Product:
        return productTableName(product);
    case DetailTable::Card:
        break;
    }
    static const QHash<QString, QString> cards{
        {"Kartu Kredit|RBS", "tblAddDataTrxRBS"},         {"Kartu Kredit|SCB", "tblAddDataTrxSCB"},
        {"Kartu Kredit|ANZ", "tblAddDataTrxANZ"},         {"Kartu Kredit|HSBC", "tblAddDataTrxHSBC"},
        {"Kredit Tanpa Agunan|RBS", "tblAddDataTrxKRBS"}, {"Kredit Tanpa Agunan|SCB", "tblAddDataTrxKSCB"},
        {"Kredit Tanpa Agunan|ANZ", "tblAddDataTrxKANZ"}, {"Kredit Tanpa Agunan|HSBC", "tblAddDataTrxKHSB"}};
    const auto found = cards.constFind(product.trimmed() + QLatin1Char('|') + detail.trimmed());
    return found == cards.constEnd() ? std::nullopt : std::optional<QString>(*found);
}

// The product tables of a logged row: the table its own product's payment keeps its text in, by
// the row's product code; none for a product that keeps no text there.
std::optional<QString> ownProductTableName(const QString& productId)
{
    // The telephone payments are logged under their gateway code.
    const QString product = productId.trimmed();
    return productTableName(product == QLatin1String("TEL") ? QStringLiteral("TELKOM") : product);
}

bool readsProductTables(DetailTable table)
{
    return table == DetailTable::Product || table == DetailTable::Telkom;
}

// The stored text in pieces of 50 characters, the last one shorter when the length is no multiple
// of 50; the count as the layouts read it (length / 50, plus 1 for the short piece).
struct StoredTextCut
{
    QStringList pieces;
    double lineCount = 0;
};

StoredTextCut cutStoredText(const QString& text)
{
    StoredTextCut cut;
    cut.lineCount = double(text.size()) / PieceLength + (text.size() % PieceLength > 0 ? 1 : 0);
    for (qsizetype from = 0; from < text.size(); from += PieceLength)
        cut.pieces.append(text.mid(from, PieceLength));
    return cut;
}

} // namespace

bool frmStrukKavraClient::loadStoredText(StoredTextReprint reprint, const LegacyRowKeys& transaction)
{
    const StoredTextRow& row = rowOf(reprint);
    const QString source = QString::fromLatin1(row.source);
    const std::optional<QString> table =
        detailTableName(row.table, cboProduk->currentText(), imgcboTypeProduk->currentText());
    if (!table) {
        showMessage(QStringLiteral("Tentukan Pilihan Cetak Ulang Struk yang Sesuai"));
        return false;
    }
    // A logged row's text is its own product's, whatever the product box shows: the twins it is
    // paired among are of its product, and another product's payment of the same keys is no twin.
    const bool logged = !transaction.productId.isEmpty();
    const std::optional<QString> ownTable =
        logged && readsProductTables(row.table) ? ownProductTableName(transaction.productId) : table;
    if (!ownTable) {
        showMessage(DataNotFoundMessage);
        return false;
    }
    // The detail row of this transaction only: its time, its trace number, its customer and its
    // reference, each compared exactly, whether the transaction was typed or chosen in the list.
    // Twins (payments of one second that share all four) take their detail rows in the order of
    // their log rows, and only when each has one: a twin without a detail row leaves the others
    // without a sound pairing, and none of them prints another's text. A reprint given no log row
    // takes the one detail row its three values name.
    const LegacyLogTwins twins = legacyLogTwins(transaction.rowId);
    const QString sql = QStringLiteral("SELECT *, count(*) OVER () AS Twins FROM %1 WHERE Tanggal_Transaksi = ?"
                                       " AND trim(LogID) = trim(?) AND customer_ID = ? AND (? = '0' OR referenceNo = ?)"
                                       " ORDER BY rowid LIMIT 1 OFFSET ?");
    const QVariantList values{transaction.storedTime(), transaction.logId, transaction.customerId,
                              twins.found ? QStringLiteral("1") : QStringLiteral("0"), twins.referenceNo, twins.place};
    openKavraDb();
    ResultSet& found = openRecordset(sql.arg(*ownTable), values);
    const bool own = found.recordCount() > 0 && found.value(QStringLiteral("Twins")).toInt() == (twins.found ? twins.count : 1);
    const QVariant message = own ? found.value(QStringLiteral("messageTrx")) : QVariant();
    if (message.isNull()) {
        showMessage(DataNotFoundMessage);
        return false;
    }
    const StoredTextCut cut = cutStoredText(message.toString());
    if (cut.pieces.size() > LastLine) {
        reportReceiptNotPrinted(KavraError(9, QStringLiteral("Subscript out of range"), source), source);
        return false;
    }

    ReceiptPreviewText& preview = ReceiptPreviewText::instance();
    record.messageText = message.toString();
    record.messageLength = int(record.messageText.size());
    record.textLineCount = cut.lineCount;
    record.textCutPos = 1;
    for (qsizetype i = 0; i < cut.pieces.size(); ++i) {
        record.messageLines[size_t(i + 1)] = cut.pieces[i];
        if (i >= 1)
            preview.previewTextA += cut.pieces[i] + QStringLiteral("\r\n");
        record.textCutPos = qint16(record.textCutPos + PieceLength);
    }

    record.logRowId = transaction.rowId;
    record.logId = found.text(QStringLiteral("LogID"));
    record.trxDateTime = found.text(QStringLiteral("Tanggal_Transaksi"));
    const QDateTime moment = QDateTime::fromString(record.trxDateTime.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    record.footerDate = formatReceiptDate(moment, QStringLiteral("dd-mmm-yy")).left(10);
    record.footerTime = formatReceiptDate(moment, QStringLiteral("hh:mm:ss")).right(10);
    record.terminalId = readClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"));
    preview.previewFooter = traceLine(record.logId, record.terminalId, record.footerDate, record.footerTime);
    (row.electricity ? preview.previewHeader : preview.previewTextB) = record.messageLines[1];
    return true;
}

void frmStrukKavraClient::showPreview()
{
    frmPreviewStruk preview(this);
    preview.exec();
}

void frmStrukKavraClient::reprintStoredText(StoredTextReprint reprint, const std::optional<LegacyRowKeys>& transaction)
{
    const StoredTextRow& row = rowOf(reprint);
    const QString source = QString::fromLatin1(row.source);
    runHandler(source, [&] {
        clearPesanStruk(record);
        // Without a transaction given, the row selected in the list is reprinted.
        const std::optional<LegacyRowKeys> reprinted = transaction ? transaction : selectedRow();
        if (!reprinted)
            throw KavraError(91, QStringLiteral("Object variable or With block variable not set"), source);
        if (!loadStoredText(reprint, *reprinted))
            return;
        showPreview();
        const DialogAnswer answer =
            askFormat({QStringLiteral("Format cetak Struk"), QStringLiteral("-Pilih Yes untuk cetak Mendatar"),
                       QStringLiteral("-Pilih No untuk cetak Menurun"), QStringLiteral("-Pilih Cancel untuk Keluar")},
                      DialogButtons::YesNoCancel);
        if (answer != DialogAnswer::Yes && answer != DialogAnswer::No)
            return;
        const bool sideBySide = answer == DialogAnswer::Yes;
        const MessageLayout layout = row.totals ? (sideBySide ? MessageLayout::AdminMendatar : MessageLayout::AdminMenurun)
                                                : (sideBySide ? MessageLayout::Mendatar : MessageLayout::Menurun);
        printChecked(LogoPlacement{*row.logo, 5, 5}, [&] { printPesan(layout); }, source);
        if (row.electricity && sideBySide)
            clearPesanStruk(record);
    });
}
