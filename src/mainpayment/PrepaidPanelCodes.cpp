/*
 * Tells what a gateway response code means on the prepaid panel, from constant tables built on
 * first use. A lookup hands its table, the code and the product to rowOf, which takes the first
 * matching row; the text and class are then copied into the result, or nothing is returned when no
 * row fits. Two functions classify a code by its number alone, so their numbers must be kept in
 * step with the rows by hand. A further table maps the way a purchase ended to what it leaves
 * behind: log status, trace number, button and list refresh.
 */
#include "mainpayment/PrepaidPanelCodes.h"

#include <QList>
#include <QStringList>

#include <algorithm>

namespace {

// Has to stand before kRefused, which is built from it: objects at this level are initialised in
// the order they are written.
const QString kCrLf = QStringLiteral("\r\n");
// Shared by the inquiry and the purchase table (codes 14, 42 and 79), so a new wording shows in
// both.
const QString kMeterWrong = QStringLiteral("NOMOR METER/IDPEL YANG ANDA MASUKKAN SALAH, MOHON TELITI KEMBALI");
// Inquiry code 13 adds a full stop to it; inquiry code 142 and purchase codes 13 and 44 use it as
// it stands.
const QString kMinimum = QStringLiteral("PEMBELIAN MINIMAL RP.20RIBU, MAKSIMAL RP. 1 JUTA");
// First line of a two-line notice: the inquiry rows 76 to 79 that use it append the reason, which
// the line break puts underneath.
const QString kRefused = QStringLiteral("Transaksi Ditolak") + kCrLf;

using C = ResponseClass;
constexpr C S = C::Success;
constexpr C F = C::FailureNotice;
constexpr C U = C::Undefined;

// A code's rows are tested top to bottom; a row without products holds for every other product.
struct Row
{
    int code;
    // Compared whole and with regard to case, so "DEV" in a row matches neither "DEV1" nor "DEV2".
    QStringList products;
    QString text;
    // A row that names no class is a failure notice, as {5, {}, "Kesalahan Kode"} is; success,
    // undefined and pending rows have to say so.
    C responseClass = F;
    // False tells the caller that the code is known but has no text for this product, which
    // differs from a code without a row.
    bool hasText = true;
};

// Rows with products must stand above the general row of the same code, or the general row would
// hide them. Code 14 shows it: "PPLN" and "DEV" get the meter notice, "PLN" gets "Nomor pelanggan
// tidak terdaftar", and another product such as "TEL" falls through to "ID pelanggan tidak
// dikenal". The class may differ from the purchase table's for the same code: 27 is undefined here
// and a failure notice there.
const QList<Row>& inquiryRows()
{
    static const QStringList telDev = {"TEL", "DEV"};
    static const QList<Row> rows = {
        {0, {}, "Sukses", S},
        {1, {}, "Refer to Card Issuer", U},
        {3, {}, "Kode Merchant tidak dikenal", U},
        {4, {}, "Pick Up Card", U},
        {5, {}, "Kesalahan Kode"},
        {6, telDev, "KODE ERROR TIDAK TERDEFINISI", U},
        {6, {}, "Do Not Honor", U},
        {7, {}, "Pick Up Card - Special Condition", U},
        {8, {}, "Honor with Identification", U},
        {9, {}, "Transaksi Sedang Proses", U},
        {12, {}, "Pembatalan reversal ditolak"},
        {13, {"PPLN", "DEV"}, kMinimum + QLatin1Char('.')},
        {13, {}, "JUMLAH PEMBAYARAN TIDAK SESUAI JUMLAH TAGIHAN."},
        {14, {"PPLN", "DEV"}, kMeterWrong},
        {14, {"PLN"}, "Nomor pelanggan tidak terdaftar"},
        {14, {}, "ID pelanggan tidak dikenal"},
        {15, {}, "No Such Issuer", U},
        {18, {}, "Customer Dispute", U},
        {20, {}, "Respon Invalid", U},
        {21, {}, "No Action Taken", U},
        {22, {}, "Suspected Malfunction", U},
        {27, {}, "Identitas Pembayaran diblokir", U},
        {30, {}, "Format message salah"},
        {31, {}, "Kode CA tidak terdaftar di Artajasa"},
        {33, {}, "Terminal ID tidak terdaftar"},
        {34, {}, "Invalid/Unknown User"},
        {40, telDev, "JENIS TRANSAKSI TIDAK DIKENAL"},
        {40, {}, "PIN salah"},
        {41, {}, "Payment Gagal"},
        {42, {"PPLN"}, kMeterWrong},
        {42, {}, "IDPEL YANG ANDA MASUKKAN SALAH, MOHON TELITI KEMBALI"},
        {43, {}, "Tagihan Belum Tersedia"},
        {44, {}, "Status Pelanggan Invalid"},
        {46, {}, "Reconcile Error"},
        {47, {}, "Payment Pending"},
        {48, {}, "Tagihan Sudah Terbayar"},
        {50, {}, "Invalid transaction ID"},
        {51, {}, "Transaction date time Invalid"},
        {55, {}, "Deposit Dealer tidak cukup"},
        {56, {}, "Deposit terminal tidak cukup"},
        {58, {}, "Kode DC tidak terdaftar"},
        {59, {}, "Transaksi ditolak"},
        {60, {}, "Transaction reversal"},
        {61, {}, "TOTAL KWH MELEBIHI BATAS"},
        {62, {}, "TOTAL KWH MELEBIHI BATAS"},
        {63, {}, "Pembatalan Reversal tidak bisa dilakukan"},
        {65, {}, "Maksimum Frekuensi Topup sudah terlampaui", U},
        {67, {}, "Duplicate Transaction"},
        {68, {}, "Timeout di sisi Artajasa"},
        {69, {}, "Response time out"},
        {70, {}, "Voucher out of stock"},
        {71, {}, "Voucher/Token Already used"},
        {72, {}, "Permintaan belum tersedia"},
        {76, {}, kRefused + "Nama Pelanggan Tidak Sama Dalam Bulan Yang Sama"},
        {77, telDev, kRefused + "Tagihan lebih dari 3 Bulan"},
        {77, {}, "Not Prepaid MSISDN"},
        {78, telDev, kRefused + "Terdapat Dua Tagihan Dalam Bulan Yang Sama"},
        {78, {}, "Not Postpaid MSISDN"},
        {79, telDev, kRefused + "NOMOR TELEPON KHUSUS (ABRI/PEMERINTAH)"},
        {79, {}, kMeterWrong},
        {80, telDev, "Bill Reference Tidak Ditemukan"},
        {80, {}, "Invalid MSISDN"},
        {81, telDev, "Bayarlah Tagihan Paling Akhir Terlebih Dahulu"},
        {81, {}, "MSISDN expired"},
        {83, {}, "Interval transaksi pembayaran telalu dekat", U},
        {87, {}, "TAGIHAN BELUM TERSEDIA", U},
        {88, {}, "Tagihan sudah terbayar"},
        {89, telDev, "Settlement Date Berbeda"},
        {89, {}, "Link Down antara AJ dan PLN"},
        {90, {}, "System Time-out"},
        {91, {}, "Timeout di sisi PLN"},
        {92, {}, "Salah Kode Produk"},
        {94, telDev, "DUPLICATE STAN"},
        {94, {}, "Reversal sebelumnya berhasil"},
        {96, {}, "Payment Error - System MalFunction"},
        {97, {}, "System Under Maintenance"},
        {99, {}, "Kode error tidak terdefinisi"},
        {141, {}, "NOMOR METER YANG ANDA MASUKKAN SALAH, MOHON TELITI KEMBALI", U},
        {142, {}, kMinimum, U},
    };
    return rows;
}

// The same ordering rule as in inquiryRows holds here. Many codes carry a second meaning for
// "WOM", whose row therefore comes before the general one: 51 is "Insufficient Funds" for "WOM"
// and a date and time error for the others. Code 13 has three steps: "PPLN" and "DEV" get the
// purchase limits, "PLN", "TEL" and "DEV1" the amount mismatch, and any other product a row
// without text. Code 161 is the one row with the class Detail.
const QList<Row>& purchaseRows()
{
    static const QStringList wom = {"WOM"};
    static const QList<Row> rows = {
        {0, {}, "Transaksi Sukses", S},
        {5, {}, "Kode Error"},
        {12, {}, "Pembatalan reversal ditolak"},
        {13, {"PPLN", "DEV"}, kMinimum},
        {13, {"PLN", "TEL", "DEV1"}, "Nilai tagihan tidak sesuai"},
        {13, {}, QString(), F, false},
        {14, {"PPLN"}, kMeterWrong},
        {14, {"PLN"}, "Nomor pelanggan tidak terdaftar"},
        {14, {}, "ID Pelanggan tidak dikenal"},
        {27, {}, "Identitas Pembayaran diblokir (Nomor Polis)"},
        {30, {}, "Format message salah"},
        {31, {}, "Kode CA tidak terdaftar di Artajasa"},
        {33, {}, "Terminal ID tidak terdaftar"},
        {34, wom, "SUSPECTED FRAUD PICK UP"},
        {34, {}, "Invalid/Unknown User"},
        {37, {}, "Card Acceptor Call Acquirer Security"},
        {39, {}, "No Credit Account"},
        {40, wom, "Requested Function Not Support"},
        {40, {}, "PIN salah"},
        {41, wom, "Lost Card PickUp"},
        {41, {}, "Payment Gagal"},
        {42, {"PPLN"}, kMeterWrong},
        {42, wom, "No Universal Account"},
        {42, {}, "ID Pelanggan Yang Anda Masukkan Salah. Mohon Teliti Kembali"},
        {43, wom, "Stolen Card-Pick Up"},
        {43, {}, "Tagihan Belum Tersedia"},
        {44, {}, kMinimum},
        {45, {}, "NILAI ADMIN FEE SALAH"},
        {46, {}, "Reconcile Error"},
        {47, {}, "Payment Pending"},
        {48, {}, "Tagihan Sudah Lunas"},
        {50, {}, "Transaction ID Invalid"},
        {51, wom, "Insufficient Funds"},
        {51, {}, "setting date time Transaksi Invalid"},
        {53, {}, "No Savings Account"},
        {55, {}, "Deposit Dealer tidak cukup"},
        {56, wom, "Record Not Found"},
        {56, {}, "Deposit terminal tidak cukup"},
        {57, {}, "Transaction Not Permitted to CardHolder"},
        {58, {}, "Kode DC tidak terdaftar"},
        {59, {}, "Transaksi Ditolak"},
        {60, wom, "Card Acceptor Contact Acquirer"},
        {60, {}, "Transaction reversal"},
        {61, wom, "Limit Transaksi Sudah Terlampaui"},
        {61, {}, "Hubungi Layanan Pelanggan untuk cek Status Transaksi anda"},
        {62, {}, "TOTAL KWH MELEBIHI BATAS"},
        {63, wom, "Security Violation"},
        {63, {}, "Pembatalan Reversal tidak bisa dilakukan"},
        {64, {}, "Amount Transaksi Tidak Sesuai"},
        {65, wom, QString()},
        {65, {}, "Maksimum frekuensi topup sudah terlampaui"},
        {67, wom, "Hot Card Retain Card"},
        {67, {}, "Duplicate Transaction"},
        {68, {}, "Timeout di sisi Artajasa"},
        {69, {}, "Response time out"},
        {70, {}, "Kode Voucher Tidak Terdaftar"},
        {71, {}, "Voucher/Token Already used"},
        {72, {}, "Permintaan belum tersedia"},
        {77, wom, "Tagihan lebih dari 3 Bulan"},
        {77, {}, "Not Prepaid MSISDN"},
        {78, {}, "Not Postpaid MSISDN"},
        {79, {}, kMeterWrong},
        {80, {}, "Invalid MSISDN"},
        {81, {}, "Identitas Pembayaran Sudah Kadaluarsa"},
        {83, {}, "Interval transaksi pembayaran terlalu dekat"},
        {88, {}, "Tagihan Sudah Lunas"},
        {89, {}, "Link Down antara Artajasa dan PLN"},
        {90, {}, "System Time-out"},
        {91, {}, "Timeout di sisi PLN"},
        {92, {}, "Salah Kode Produk"},
        {93, {}, "Transaction Cannot Be Completed - Violation of Law"},
        {94, wom, "Duplicate Transmission"},
        {94, {}, "Reversal sebelumnya berhasil"},
        {95, {}, "Reconcile Error"},
        {96, wom, "System Malfunction"},
        {96, {}, "Reversal sebelumnya berhasil"},
        {161, {}, "Transaksi Sedang di Proses", C::Detail},
    };
    return rows;
}

// Returns the first row that has the code and either lists the product or lists none. Purchase
// code 42 for "WOM" passes over the "PPLN" row and stops at "No Universal Account"; for "TEL" it
// goes on to the general row. The pointer leads into the list passed in, so it must not outlive
// that list; both callers pass static tables. Null means that the code has no row for the product.
const Row* rowOf(const QList<Row>& rows, int code, const QString& product)
{
    for (const Row& row : rows) {
        if (row.code == code && (row.products.isEmpty() || row.products.contains(product)))
            return &row;
    }
    return nullptr;
}

// The values after the end are the log row's status, whether the trace number stays, whether "Beli
// Token" stays offered, and the list refresh. The trace number is given up just for NotLogged,
// where nothing was sent. The button stays offered for the two pending ends, PendingStop and
// AdvicePrepared. The two ends caused by a refusing or unknown code refresh today's list, the two
// accepted ones the filtered list.
const QList<PurchaseEndRow>& endRows()
{
    using E = PurchaseEnd;
    using R = ListRefresh;
    static const QList<PurchaseEndRow> rows = {
        {E::StatusError, QString(), true, false, R::None},
        {E::EchoRefused, QString(), true, false, R::None},
        {E::Undefined, "Gagal", true, false, R::Today},
        {E::ListedFailure, "Gagal", true, false, R::Today},
        {E::PendingStop, QString(), true, true, R::None},
        {E::AdvicePrepared, QString(), true, true, R::None},
        {E::PrepaidSuccess, QString(), true, false, R::Filtered},
        {E::OtherAccepted, QString(), true, false, R::Filtered},
        {E::NetworkError, QString(), true, false, R::None},
        {E::ErrorWithoutText, "Gagal", true, false, R::None},
        {E::NotLogged, QString(), false, false, R::None},
    };
    return rows;
}

} // namespace

// Copies the text out of the table, so the caller's entry does not depend on the row.
std::optional<ResponseCodeEntry> prepaidInquiryCodeRow(int code, const QString& product)
{
    if (const Row* row = rowOf(inquiryRows(), code, product))
        return ResponseCodeEntry{code, row->text, row->responseClass};
    return std::nullopt;
}

// Passes hasText on beside the entry: code 13 for "WOM" returns a row with hasText false, while
// code 99, which has no row, returns nothing.
std::optional<PurchaseCodeRow> prepaidPurchaseCodeRow(int code, const QString& product)
{
    if (const Row* row = rowOf(purchaseRows(), code, product))
        return PurchaseCodeRow{ResponseCodeEntry{code, row->text, row->responseClass}, row->hasText};
    return std::nullopt;
}

// Looks at the number alone, without the product, because the rows of one listed code agree in
// their class.
bool isPrepaidInquiryFailureCode(int code)
{
    // Apart from 10 and 11 these are the codes whose inquiry rows have the class F. Changing a
    // row's class, or adding a failure row, calls for the same change here; 65, for instance, has
    // a row but is undefined and so is absent.
    static const QList<int> codes = {5, 10, 11, 12, 13, 14, 30, 31, 33, 34, 40, 41, 42, 43, 44, 46, 47, 48, 50, 51, 55,
        56, 58, 59, 60, 61, 62, 63, 67, 68, 69, 70, 71, 72, 76, 77, 78, 79, 80, 81, 88, 89, 90, 91, 92, 94, 96, 97, 99};
    return codes.contains(code);
}

// Relies on endRows holding a row for the value asked for, since the found position is
// dereferenced directly: a value added to PurchaseEnd needs its row in the same change. The
// reference points into a static table and stays valid for the run.
const PurchaseEndRow& purchaseEndRow(PurchaseEnd end)
{
    const QList<PurchaseEndRow>& rows = endRows();
    return *std::find_if(rows.begin(), rows.end(), [end](const PurchaseEndRow& row) { return row.end == end; });
}

// Does not check that the code is listed: 2 has no purchase row and still comes out as
// FailureNotice. Whether a code is known has to be learned from prepaidPurchaseCodeRow.
ResponseClass purchaseCodeClass(int code)
{
    if (code == 0)
        return ResponseClass::Success;
    if (code == 161)
        return ResponseClass::Detail;
    // Has no purchase row, so the class is decided here and a lookup of 99 finds nothing.
    if (code == 99)
        return ResponseClass::Undefined;
    return ResponseClass::FailureNotice;
}
