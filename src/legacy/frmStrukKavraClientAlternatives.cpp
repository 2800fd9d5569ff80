// The three other roads to a reprint: by the window's product texts, by typed values, and with
// the new or old format asked.

#include "legacy/frmStrukKavraClient.h"

#include "translog/TransactionTableModel.h"

#include "core/AppMessages.h"
#include "core/GatewayExchange.h"
#include "core/KavraError.h"
#include "legacy/LegacyInstalmentPages.h"
#include "legacy/LegacyReprintTables.h"
#include "core/ResultSet.h"
#include "core/SharedDatabase.h"
#include "receipts/StrukChoice.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "legacy/frmPreviewStruk.h"

namespace {

// Reprints a receipt by three further roads: the selected row read with the window's product
// texts, a transaction typed by the operator, and the selected row with a new or old format asked.
// Each road settles on one log row, has findLogRow copy its keys into the shared record, and then
// hands over to a printing method of the same class. The order matters, since the printing methods
// take their keys and texts from that record and from the recordset findLogRow has just opened.
// The two roads that ask a format also set strukType for the print and empty it afterwards.
const QString CrLf = QStringLiteral("\r\n");
const QString DataTransaksiNotFound = QStringLiteral("Data Transaksi tidak ditemukan");

// The comparison is exact: case and surrounding blanks count, so "TELKOM " does not match
// "TELKOM". An empty list gives false.
bool oneOf(const QString& text, std::initializer_list<const char*> values)
{
    for (const char* value : values)
        if (text == QLatin1String(value))
            return true;
    return false;
}

QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

// Typed values keep the operator's LIKE; the day is the picker's. The first row of the day that
// matches is the one the question shows and the one that prints.
ResultSet& findTypedTopup(const QString& day, const QString& type, const QString& number, const QString& reference)
{
    // The day turns into the pair of bounds for the first two placeholders, so textsBeginningWith
    // must give exactly two values ahead of the three typed ones. Only the reference gets a
    // trailing %: typed 123 also finds 12345, while type and number must match in full unless the
    // operator types a wildcard. The order by time and rowid fixes which of several matches comes
    // first.
    openKavraDb();
    return openRecordset(QStringLiteral("SELECT *, rowid AS LogRowID FROM tblTransactionLog"
                                        " WHERE Tanggal_Transaksi >= ? AND Tanggal_Transaksi < ?"
                                        " AND Type_Transaksi LIKE ? AND No_Tujuan LIKE ? AND ReferenceNo LIKE ?"
                                        " AND Status = 'Sukses' ORDER BY Tanggal_Transaksi, rowid"),
                         textsBeginningWith(day) + QVariantList{type, number, reference + QLatin1Char('%')});
}

ResultSet& findTypedPayment(const QString& day, const QString& type, const QString& number, const QString& reference)
{
    // Works as the top-up search does, but the typed number is matched against Customer_ID, and
    // Status is not a condition here.
    openKavraDb();
    return openRecordset(QStringLiteral("SELECT *, rowid AS LogRowID FROM tblTransactionLog"
                                        " WHERE Tanggal_Transaksi >= ? AND Tanggal_Transaksi < ?"
                                        " AND Type_Transaksi LIKE ? AND Customer_ID LIKE ? AND ReferenceNo LIKE ?"
                                        " ORDER BY Tanggal_Transaksi, rowid"),
                         textsBeginningWith(day) + QVariantList{type, number, reference + QLatin1Char('%')});
}

// The keys of the current log row of a typed search, as the list would give them.
LegacyRowKeys foundRowKeys(const ResultSet& found)
{
    // The values are given by position, so their order must follow the member order of
    // LegacyRowKeys. LogRowID is the alias both typed searches add to their SELECT; without it the
    // row could not be read again by its rowid.
    return LegacyRowKeys{found.text(QStringLiteral("LogID")),       found.text(QStringLiteral("Tanggal_Transaksi")),
                         found.text(QStringLiteral("Type_Transaksi")), found.text(QStringLiteral("ProductID")),
                         found.text(QStringLiteral("No_Tujuan")),   found.text(QStringLiteral("ReferenceNo")),
                         found.text(QStringLiteral("Customer_ID")), found.text(QStringLiteral("Status")),
                         found.text(QStringLiteral("LogRowID")).toLongLong()};
}

} // namespace

DialogAnswer frmStrukKavraClient::askFormat(const QStringList& lines, DialogButtons buttons)
{
    // The answer is both kept in the record and returned; the callers in this document decide by
    // the returned value.
    record.formatAnswer = showMessage(lines.join(CrLf), DialogIcon::Question, buttons);
    return record.formatAnswer;
}

// ---- by the window's product texts ---------------------------------------------------------------

void frmStrukKavraClient::reprintStrukLama()
{
    // An empty list ends quietly, before the handler starts. A filled list with nothing selected
    // is treated as an error instead and raises number 91 below.
    if (ListView1Rows->rowCount() == 0)
        return;
    runHandler(QStringLiteral("reprintStrukLama"), [this] {
        const std::optional<LegacyRowKeys> row = selectedRow();
        if (!row)
            throw KavraError(91, QStringLiteral("Object variable or With block variable not set"),
                             QStringLiteral("reprintStrukLama"));
        // Only a row whose status is exactly "Sukses" is reprinted; any other ends without a
        // message.
        if (row->status != QLatin1String("Sukses"))
            return;
        if (row->type == QLatin1String("Topup")) {
            reprintTopupRow(*row);
            return;
        }
        if (row->type != QLatin1String("Payment"))
            return;
        // From here the boxes of the window choose the receipt, not the row's product code as in
        // dispatchRow. The same row can therefore take another branch when the boxes show
        // something else.
        const QString product = cboProduk->currentText();
        const QString detail = imgcboTypeProduk->currentText();
        if (product == QLatin1String("PLN")) {
            // The first two characters of the customer number are shared before either electricity
            // branch runs: 5412345678 leaves "54". A number shorter than two characters is taken
            // whole.
            GatewayExchange::instance().customerIdPrefix = row->customerId.left(2);
            if (detail == QLatin1String("PREPAID")) {
                // readTrxPrabayar puts the log id, time and row id into the record, and
                // reprintPrabayar looks the purchase up by them, so the second may run only after
                // the first has returned true.
                if (readTrxPrabayar(*row))
                    reprintPrabayar();
            } else {
                reprintPembayaran(*row);
            }
        } else if (product == QLatin1String("Cicilan Kendaraan")) {
            if (oneOf(detail, {"OTO Motor", "BII Finance"}))
                reprintCicilanKTA(*row, QStringLiteral("Cicilan Kendaraan"), detail);
            else
                showFormatNotFound();
        } else if (product == QLatin1String("Kredit Tanpa Agunan")) {
            if (oneOf(detail, {"ANZ/ABN/RBS", "GE FINANCE", "CitiBank"})) {
                showMessage(QStringLiteral("cetak Struk KTA : ") + detail);
                GatewayExchange::instance().productCaption = QStringLiteral("KTA-") + detail;
                if (findLogRow(row->rowId))
                    printLayouts(std::nullopt, {LEGACY_LAYOUT(printStrukCicilanKTA)}, QStringLiteral("reprintStrukLama"));
            }
            reprintPembayaran(*row);
        } else {
            showFormatNotFound();
        }
    });
}

// ---- by typed values ---------------------------------------------------------------------------

void frmStrukKavraClient::reprintStrukByInput()
{
    const QString type = cboTypeTransaksi->currentText();
    const QString number = txtNo_Tujuan->text();
    const QString reference = txtReferenceNo->text();
    // Shows the message, then moves the focus. It returns nothing, which lets each check below
    // leave the method with a single return statement; the first check that fails is the one
    // reported.
    const auto refuse = [](const QString& message, QWidget* focus) {
        showInformation(message);
        focus->setFocus();
    };
    if (type.isEmpty())
        return refuse(QStringLiteral("Transaksi tidak boleh kosong"), cboTypeTransaksi);
    if (number.isEmpty() && type == QLatin1String("Topup"))
        return refuse(QStringLiteral("No Tujuan, tidak boleh kosong"), txtNo_Tujuan);
    if (number.isEmpty() && type == QLatin1String("Payment"))
        return refuse(QStringLiteral("ID Pelanggan, tidak boleh kosong"), txtNo_Tujuan);
    if (reference.isEmpty())
        return refuse(QStringLiteral(" Reference No, tidak boleh kosong"), cboTypeTransaksi);
    // A type that is neither Topup nor Payment gets no message beyond the checks above and stops
    // here, so inside the handler "not topup" can be read as Payment.
    const bool topup = type == QLatin1String("Topup");
    if (!topup && type != QLatin1String("Payment"))
        return;

    runHandler(QStringLiteral("reprintStrukByInput"), [&] {
        // The typed transaction is searched on the picked day first: the question shows the row
        // found, and that row prints.
        const QString day = DTPicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
        // The result is held by reference, and findLogRow opens another recordset later on. The
        // keys are therefore copied out into typed before anything else is queried.
        ResultSet& found = topup ? findTypedTopup(day, type, number, reference)
                                 : findTypedPayment(day, type, number, reference);
        if (found.recordCount() == 0) {
            showInformation(DataTransaksiNotFound);
            return;
        }
        const LegacyRowKeys typed = foundRowKeys(found);
        // The blanks are fixed per label and not worked out from its length: "Struk  " has 7
        // characters and 15 blanks, "ReferenceNo  " has 13 and 2. A changed label needs its own
        // count adjusted by hand. The values shown come from the row found, not from the typed
        // text, so the operator confirms the full reference even after typing its beginning.
        QStringList question;
        if (topup)
            question = {QStringLiteral("Struk  ") + blanks(15) + QStringLiteral(":") + typed.time,
                        QStringLiteral("Transaksi  ") + blanks(8) + QStringLiteral(":") + typed.type + QStringLiteral("-")
                            + typed.productId,
                        QStringLiteral("No_Tujuan  ") + blanks(6) + QStringLiteral(":") + typed.destination,
                        QStringLiteral("ReferenceNo  ") + blanks(2) + QStringLiteral(":") + typed.referenceNo,
                        QStringLiteral("akan dicetak ulang ?")};
        else
            question = {QStringLiteral("Struk  ") + blanks(15) + QStringLiteral(":") + typed.time,
                        QStringLiteral("Transaksi  ") + blanks(9) + QStringLiteral(":") + typed.type,
                        QStringLiteral("ID Pelanggan") + blanks(7) + QStringLiteral(":") + typed.customerId,
                        QStringLiteral("ReferenceNo  ") + blanks(5) + QStringLiteral(":") + typed.referenceNo,
                        QStringLiteral("akan dicetak ulang ?")};
        // Anything but Ok leaves before the record is touched.
        if (showMessage(question.join(CrLf), DialogIcon::Question, DialogButtons::OkCancel) != DialogAnswer::Ok)
            return;
        // Reads the confirmed row again by its rowid, so that the print cannot drift to another
        // match of the typed values. findLogRow tells the operator itself when the row is gone,
        // hence the silent return.
        if (!findLogRow(typed.rowId))
            return;
        if (topup) {
            // Must be set before the print: printStrukUmum picks the destination column and its
            // label by this text. With "Topup" it prints No_Tujuan.
            record.strukType = QStringLiteral("Topup");
            printChecked(std::nullopt, [this] { printStrukUmum(); }, QStringLiteral("printStrukUmum"));
            record.strukType.clear();
            return;
        }
        record.strukType = QStringLiteral("Payment");
        GatewayExchange::instance().customerIdPrefix = number.left(2);
        const int prefix = prefixNumber(number.left(2));
        const QString product = cboProduk->currentText();
        const QString detail = imgcboTypeProduk->currentText();
        // This first call, made with a fixed true, only tests whether the prefix has a layout with
        // a logo, so that the operator is not asked about a format that does not exist. Without a
        // logo the row falls through to the tests below and, for PLN, ends at the format-not-found
        // message.
        if (product == QLatin1String("PLN") && legacyTypedPostpaidChoice(prefix, true).logo) {
            // Only Yes gives the side-by-side format; every other answer counts as No. This
            // question has no way to cancel, unlike the one in reprintStrukChooseFormat.
            const bool yes = askFormat({QStringLiteral("Format cetak Struk"), QStringLiteral("-Pilih Yes untuk cetak Mendatar"),
                                        QStringLiteral("-Pilih No untuk cetak Menurun")},
                                       DialogButtons::YesNo)
                == DialogAnswer::Yes;
            // The choice is made a second time, now with the operator's real answer, and this one
            // is printed.
            const LegacyPrintChoice choice = legacyTypedPostpaidChoice(prefix, yes);
            printPostpaidLayouts(choice, QStringLiteral("reprintStrukByInput"));
        } else if (product == QLatin1String("SPLN") && (prefix == 51 || prefix == 54)) {
            // The row found is handed on, since the row selected in the list may be a different
            // transaction.
            cetakUlangSPLN(typed);
        } else if (oneOf(product, {"Multimedia", "Seluler", "TELKOM"})) {
            cetakUlangTrxProduk(typed);
        } else if (oneOf(product, {"Kredit Tanpa Agunan", "Kartu Kredit"}) && oneOf(detail, {"RBS", "SCB", "ANZ", "HSBC"})) {
            cetakUlangKartuKredit(typed);
        } else {
            showFormatNotFound();
        }
        record.strukType.clear();
    });
}

// ---- with the new or old format asked ----------------------------------------------------------

void frmStrukKavraClient::reprintStrukChooseFormat()
{
    // The selection is read before the handler starts, so a missing one ends quietly here, where
    // reprintStrukLama raises an error.
    const std::optional<LegacyRowKeys> row = selectedRow();
    if (!row)
        return;
    runHandler(QStringLiteral("reprintStrukChooseFormat"), [&] {
        // Clearing comes before findLogRow fills the record; in the reverse order it could wipe
        // the keys just loaded.
        clearDataStruk(record);
        if (!findLogRow(row->rowId)) {
            record.strukType.clear();
            return;
        }
        record.strukType = QStringLiteral("Payment");
        GatewayExchange::instance().customerIdPrefix = row->customerId.left(2);
        const int prefix = prefixNumber(row->customerId.left(2));
        const QString product = cboProduk->currentText();
        const QString detail = imgcboTypeProduk->currentText();
        if (oneOf(product, {"PLN", "Development"})) {
            // Three ways out: Cancel prints nothing and closes an open preview, Yes takes the new
            // format, and any other answer takes the old one.
            const DialogAnswer answer =
                askFormat({QStringLiteral("Format cetak Struk"), QStringLiteral("-Pilih Yes untuk cetak Format Baru"),
                           QStringLiteral("-Pilih No untuk cetak Format lama"), QStringLiteral("-Pilih Cancel untuk Membatalkan")},
                          DialogButtons::YesNoCancel);
            if (answer == DialogAnswer::Cancel) {
                frmPreviewStruk::closeIfOpen();
            } else {
                const LegacyPrintChoice choice = legacyFormatChoice(prefix, answer == DialogAnswer::Yes);
                printPostpaidLayouts(choice, QStringLiteral("reprintStrukChooseFormat"));
            }
        } else if (product == QLatin1String("SPLN") && (prefix == 51 || prefix == 54)) {
            // No row is passed in this branch or the two below, unlike in the typed road; the
            // selection was checked at the start of the method.
            cetakUlangSPLNPilih();
        } else if (oneOf(product, {"Multimedia", "Seluler", "TELKOM"})) {
            reprintTELKOM();
        } else if (oneOf(product, {"Kartu Kredit", "Kredit Tanpa Agunan"}) && oneOf(detail, {"HSBC", "ANZ", "SCB", "RBS"})) {
            cetakUlangKartuKreditBaris();
        } else {
            showFormatNotFound();
        }
        record.strukType.clear();
    });
    // Repeats the clearing once runHandler has returned, so the type is also emptied when the body
    // stopped before reaching its own last line.
    record.strukType.clear();
}
