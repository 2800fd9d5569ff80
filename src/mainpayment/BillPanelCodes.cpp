/*
 * Turns a response code and a product code into a message, a class and a kind of outcome,
 * separately for bill inquiries and bill payments. The messages come from two ordered tables
 * searched by rowOf, which also fills in the current month; the outcomes come from plain code
 * lists that take no account of the product. Tables and lists are independent, so a code can have
 * a message and still count as undefined, or the reverse, and a new code has to be considered in
 * both places. getMonth serves the month texts and is also callable from outside.
 */
#include "mainpayment/BillPanelCodes.h"

#include "platform/Clock.h"
#include "core/TextNumbers.h"

#include <QList>
#include <QStringList>

#include <algorithm>

namespace {

// A code's rows are tested top to bottom; a row without products holds for every other product.
struct CodeRow
{
    int code;
    // Because the first fitting row wins, a row with an empty list must stand after the product
    // rows of the same code. Placed before them it would hide them all.
    QStringList products;
    // May contain kMonthMark, which rowOf replaces in a copy just before the text is handed out.
    QString text;
};

const QString kCrLf = QStringLiteral("\r\n");

// The texts of codes 43 and 87 name the current month.
const QString kMonthMark = QStringLiteral("{month}");

// The blanks indent the first line only. Inquiry code 12 asks for four and the other PGN rows that
// use this text share one with three.
QString pgnSorry(int blanks)
{
    return QString(blanks, QLatin1Char(' ')) + QStringLiteral("MAAF UNTUK SEMENTARA") + kCrLf
        + QStringLiteral("TRANSAKSI TIDAK DAPAT DIPROSES");
}

// Messages for a bill inquiry. Code 0 has no row here because billInquiryCodeRow answers it first.
// Every code listed here ends with a row for all remaining products, so a listed code finds a text
// whatever the product is. For code 89, "WOM" shares the PGN text, "ADR" has its own, and "TEL"
// falls through to the general row. Keep that closing row when adding a product-specific text.
const QList<CodeRow>& inquiryRows()
{
    static const QString sorry = pgnSorry(3);
    // Built once, at the first call, and kept for the life of the program. That is why the texts
    // hold the month mark and not a month name: a name put in here would go stale when the month
    // changes while the program runs.
    static const QList<CodeRow> rows = {
        {5, {"PGN"}, sorry},
        {5, {"SUF"}, "Terjadi Undefined error di sistem Suzuki Finance/Artajasa"},
        {5, {"ADR"}, "Kode kesalahan yang belum didefinisikan"},
        {5, {}, "Kode Kesalahan Belum Didefinisikan"},
        {12, {"PGN"}, pgnSorry(4)},
        {12, {"NPLN"}, "Ditolak dari gateway PLN"},
        {12, {"ADR"}, "Transaksi pembatalan tagihan (400) tidak bisa dilakukan karena transaksi pembayaran (0200) yang "
                      "terjadi sebelumnya telah meng-update basis data ADIRA"},
        {12, {}, "TRANSAKSI TIDAK DAPAT DIPROSES"},
        {13, {"PGN"}, sorry},
        {13, {"SUF"}, "JUMLAH PEMBAYARAN TIDAK LEBIH DARI 10.000.000 dan TIDAK KURANG DARI JUMLAH TAGIHAN"},
        {13, {"ADR"}, "Nilai tagihan tidak sesuai dengan yang ada di database ADIRA"},
        {13, {}, "JUMLAH PEMBAYARAN TIDAK SESUAI JUMLAH TAGIHAN"},
        {14, {"NPLN"}, "NOMOR REGISTRASI YANG ANDA MASUKAN SALAH. MOHON TELITI KEMBALI"},
        {14, {"ADR"}, "Nomor kontrak / nomor NPK tidak ditemukan di basis data ADIRA"},
        {14, {}, "IDPEL YANG ANDA MASUKKAN SALAH, MOHON TELITI KEMBALI"},
        {30, {"PGN"}, sorry},
        {30, {"SUF"}, "Format Salah"},
        {30, {"ADR"}, "Salah format message (ISO 8583)"},
        {30, {}, "Salah Format message"},
        {31, {"PGN"}, sorry},
        {31, {"SUF"}, "Terjadi kondisi unregistered bankid di Suzuki Finance/Artajasa"},
        {31, {"WOM"}, "Kode CA tidak terdaftar"},
        {31, {}, "Kode CA tidak terdaftar di PLN/Artajasa"},
        {33, {}, "Terminal ID tidak terdaftar"},
        {34, {}, "Invalid/Unknown User"},
        {40, {}, "PIN salah"},
        {41, {}, "Payment Gagal"},
        {42, {"PGN"}, "NOMOR TIDAK TERDAFTAR"},
        {42, {"SUF"}, "Nomor Suzuki Finance tidak tersedia di data customer"},
        {42, {"NPLN"}, "NOMOR REGISTRASI YANG ANDA MASUKAN SALAH. MOHON TELITI KEMBALI"},
        {42, {}, "IDPEL YANG ANDA MASUKKAN SALAH," + kCrLf + "     MOHON TELITI KEMBALI"},
        {43, {}, "TAGIHAN BULAN " + kMonthMark + kCrLf + "   BELUM TERSEDIA"},
        {44, {}, "Status Pelanggan Invalid"},
        {46, {}, "Reconcile Error"},
        {47, {}, "Payment Pending"},
        {48, {}, "TAGIHAN SUDAH DIBAYAR"},
        {50, {}, "Invalid transaction ID"},
        {51, {}, "Setting Tanggal Transaksi Salah"},
        {55, {}, "Deposit Dealer tidak cukup"},
        {56, {}, "Deposit terminal tidak cukup"},
        {58, {}, "Kode DC tidak terdaftar di PLN/Artajasa"},
        {59, {}, "Transaksi ditolak"},
        {60, {}, "Transaction reversal"},
        {61, {}, "Permintaan sedang diproses"},
        {62, {}, "Sukses"},
        {63, {"PGN"}, sorry},
        {63, {"ADR"}, "Transaksi pembatalan tagihan (0400) tidak bisa dilakukan karena ADIRA belum menerima transaksi "
                      "pembayaran (0200)"},
        {63, {}, "Pembatalan Reversal tidak bisa dilakukan"},
        {67, {}, "Duplicate Transaction"},
        {68, {"PGN"}, "TRANSAKSI ANDA SEDANG DIPROSES" + kCrLf + "  SILAHKAN CEK TAGIHAN ANDA" + kCrLf
                          + "        ATAU HUBUNGI" + kCrLf + "CUSTOMER SERVICE LAYANAN ANDA"},
        {68, {"TEL", "DEV", "WOM"}, "Timeout"},
        {68, {"NPLN"}, "Time-out ketika menunggu response dari Billing Provider"},
        {68, {"ADR"}, "Time-out ketika menunggu response dari ADIRA"},
        {68, {}, "Timeout di sisi Artajasa"},
        {69, {}, "Response Time out"},
        {70, {}, "Voucher out of stock"},
        {71, {}, "Voucher/Token Already used"},
        {72, {}, "Permintaan belum tersedia"},
        {77, {"PGN"}, "TERDAPAT LEBIH DARI 1 TAGIHAN" + kCrLf + "  MOHON MELAKUKAN PEMBAYARAN" + kCrLf
                          + "        PADA LOKET PGN"},
        {77, {"ADR"}, "Pembayaran tidak dapat dilakukan karena sudah ada 2 kali tunggakan"},
        {77, {}, "Not Prepaid MSISDN"},
        {78, {}, "Not Postpaid MSISDN"},
        {79, {}, "TRANSAKSI DITOLAK, HUBUNGI KANTOR PLN TERDEKAT"},
        {80, {"SUF"}, "     Data tagihan untuk" + kCrLf + "nomor Suzuki Finance tersebut" + kCrLf + "       tidak tersedia"},
        {80, {"NPLN"}, "Tanda Bukti Pengajuan Pembayaran tidak ditemukan"},
        {80, {}, "Ditolak dari Gateway PLN"},
        {81, {}, "NOMOR REGISTRASI KADALUARSA, MOHON HUBUNGI PLN"},
        {87, {}, "TAGIHAN BULAN " + kMonthMark + kCrLf + "     BELUM TERSEDIA"},
        {88, {"NPLN"}, "TAGIHAN SUDAH DIBAYAR"},
        {88, {}, "TAGIHAN SUDAH TERBAYAR"},
        {89, {"PGN", "WOM"}, "RURAVOD TERPUTUS"},
        {89, {"ADR"}, "Link antara Artajasa dan ADIRA putus"},
        {89, {}, "Link Down antara AJ dan PLN"},
        {90, {}, "System Time-out"},
        {91, {"PGN"}, sorry},
        {91, {"SUF"}, "Terjadi Masalah Internal di Suzuki Finance"},
        {91, {"NPLN"}, "Terdapat permasalahan Database"},
        {91, {"ADR"}, "Tagihan belum tersedia"},
        {91, {}, "Timeout disisi PLN"},
        {92, {"PGN"}, sorry},
        {92, {"SUF"}, "Terjadi kondisi Artajasa tidak dapat me-routing"},
        {92, {"ADR"}, "Artajasa tidak dapat melakukan route transaksi"},
        {92, {}, "Salah Kode Produk"},
        {94, {"PGN"}, sorry},
        {94, {"ADR"}, "Duplikasi reversal message"},
        {94, {}, "Reversal sebelumnya berhasil"},
        {97, {}, "System Under Maintenance"},
        {98, {}, "Internal System Error"},
        {99, {}, "Kode error tidak terdefinisi"},
    };
    return rows;
}

// Messages for a bill payment, kept apart from the inquiry ones because wording and product rows
// differ for the same code. Code 0 does have a row here. Codes 80 and 81 are listed for NPLN
// alone, without a general row, so for "PLN" they give no entry; code 98 has no row at all.
// Callers therefore have to handle an empty result even for a code that billPaymentOutcome classes
// as a failure.
const QList<CodeRow>& paymentRows()
{
    // "     MAAF UNTUK SEMENTARA" and the second line with nothing between them.
    static const QString sorry = QStringLiteral("     MAAF UNTUK SEMENTARATRANSAKSI TIDAK DAPAT DIPROSES");
    static const QList<CodeRow> rows = {
        {0, {}, "Transaksi Sukses"},
        {5, {"PGN"}, sorry},
        {5, {"ADR"}, "Kode kesalahan yang belum didefinisikan"},
        {5, {}, "Kesalahan Kode"},
        {12, {"PGN"}, sorry},
        {12, {"NPLN"}, "Ditolak dari gateway PLN"},
        {12, {"ADR"}, "Transaksi pembatalan tagihan (400) tidak bisa dilakukan karena transaksi pembayaran (0200) yang "
                      "terjadi sebelumnya telah meng-update basis data ADIRA"},
        {12, {}, "Pembatalan reversal ditolak"},
        {13, {"PGN"}, sorry},
        {13, {"NPLN"}, "Nilai Pembayaran salah"},
        {13, {"SUF"}, "JUMLAH PEMBAYARAN TIDAK LEBIH DARI 10.000.000 dan TIDAK KURANG DARI JUMLAH TAGIHAN"},
        {13, {"ADR"}, "Nilai tagihan tidak sesuai dengan yang ada di database ADIRA"},
        {13, {}, "Nilai tagihan tidak sesuai"},
        {14, {"PLN"}, "Nomor Identitas Pembayaran tidak ditemukan di basis data Billing Provider"},
        {14, {"ADR"}, "Nomor kontrak / nomor NPK tidak ditemukan di basis data ADIRA"},
        {14, {"NPLN"}, "NOMOR REGISTRASI YANG ANDA MASUKAN SALAH. MOHON TELITI KEMBALI"},
        {14, {}, "IDPEL YANG ANDA MASUKKAN SALAH, MOHON TELITI KEMBALI"},
        {30, {"PGN"}, sorry},
        {30, {"ADR"}, "Salah format message (ISO 8583)"},
        {30, {}, "Salah Format message"},
        {31, {"PGN"}, sorry},
        {31, {"WOM"}, "Kode CA tidak terdaftar"},
        {31, {}, "Kode CA tidak terdaftar di Artajasa/PLN"},
        {33, {}, "Terminal ID tidak terdaftar"},
        {34, {}, "Invalid/Unknown User"},
        {40, {}, "PIN salah"},
        {41, {}, "Payment Gagal"},
        {42, {"PGN"}, "NOMOR TIDAK TERDAFTAR"},
        {42, {"NPLN"}, "NOMOR REGISTRASI YANG ANDA MASUKAN SALAH. MOHON TELITI KEMBALI"},
        {42, {"ADR"}, "IDPEL YANG ANDA MASUKKAN SALAH," + kCrLf + "     MOHON TELITI KEMBALI"},
        {42, {}, "ID Pelanggan tidak terdaftar"},
        {43, {}, "Tagihan Belum Tersedia"},
        {44, {}, "Nilai Pembayaran tidak sesuai"},
        {46, {}, "Reconcile Error"},
        {47, {}, "Payment Pending"},
        {48, {}, "TAGIHAN SUDAH TERBAYAR"},
        {50, {}, "Transaction ID Invalid"},
        {51, {}, "setting date time Transaksi Invalid"},
        {55, {}, "Deposit Dealer tidak cukup"},
        {56, {}, "Deposit terminal tidak cukup"},
        {58, {}, "Kode DC tidak terdaftar di Artajasa/PLN"},
        {59, {}, "Transaksi ditolak"},
        {60, {}, "Transaction reversal"},
        {61, {}, "Transaksi sedang diproses"},
        {62, {}, "Sukses"},
        {63, {"PGN"}, sorry},
        {63, {"ADR"}, "Transaksi pembatalan tagihan (0400) tidak bisa dilakukan karena ADIRA belum menerima transaksi "
                      "pembayaran (0200)"},
        {63, {}, "Pembatalan Reversal tidak bisa dilakukan"},
        {67, {}, "Duplicate Transaction"},
        {68, {"PGN"}, "TRANSAKSI ANDA SEDANG DIPROSES" + kCrLf + "  SILAHKAN CEK TAGIHAN ANDA" + kCrLf
                          + "        ATAU HUBUNGI" + kCrLf + "CUSTOMER SERVICE LAYANAN ANDA"},
        {68, {"DEV", "TEL", "WOM"}, "Timeout"},
        {68, {"ADR"}, "Time-out ketika menunggu response dari ADIRA"},
        {68, {}, "Timeout di sisi Artajasa"},
        {69, {}, "Response Time out"},
        {70, {}, "Voucher out of stock"},
        {71, {}, "Voucher/Token Already used"},
        {72, {}, "Permintaan belum tersedia"},
        {77, {"PGN"}, "  TERDAPAT LEBIH DARI 1 TAGIHAN" + kCrLf + "MOHON DAPAT MELAKUKAN PEMBAYARAN" + kCrLf
                          + "        PADA LOKET PGN"},
        {77, {"ADR"}, "Pembayaran tidak dapat dilakukan karena sudah ada 2 kali tunggakan"},
        {77, {}, "NOT PREPAID MSISDN"},
        {78, {}, "Not Postpaid MSISDN"},
        {79, {}, "TRANSAKSI DITOLAK, HUBUNGI KANTOR PLN TERDEKAT"},
        {80, {"NPLN"}, "Tanda Bukti Pengajuan Pembayaran tidak ditemukan"},
        {81, {"NPLN"}, "Identitas Pembayaran sudah kadaluarsa"},
        {87, {}, "TAGIHAN BULAN " + kMonthMark + " BELUM TERSEDIA"},
        {88, {}, "TAGIHAN SUDAH TERBAYAR"},
        {89, {"PGN"}, "RURAVOD TERPUTUS"},
        {89, {"PLN", "PPLN"}, "Link Down antara AJ dan PLN"},
        {89, {"ADR"}, "Link antara Artajasa dan ADIRA putus"},
        {89, {}, "Link Down"},
        {90, {}, "System Time-out"},
        {91, {"PGN"}, sorry},
        {91, {"ADR"}, "Tagihan belum tersedia"},
        {91, {}, "Timeout di sisi PLN"},
        {92, {"PGN"}, sorry},
        {92, {"ADR"}, "Artajasa tidak dapat melakukan route transaksi"},
        {92, {}, "Salah Kode Produk"},
        {94, {"PGN"}, sorry},
        {94, {"ADR"}, "Duplikasi reversal message"},
        {94, {}, "Reversal sebelumnya berhasil"},
        {97, {}, "System Under Maintenance"},
        {99, {}, "Kode error tidak terdefinisi"},
    };
    return rows;
}

// Returns the first row whose code matches and whose product list is empty or holds the product;
// the comparison is exact, including case. With code 68 and "DEV" in the inquiry table, the PGN
// row is passed over and the row for TEL, DEV and WOM gives "Timeout". Without a fitting row the
// result is nullopt. The class is not looked up but taken from the caller, as the rows do not
// carry one.
std::optional<ResponseCodeEntry> rowOf(const QList<CodeRow>& rows, int code, const QString& product,
    ResponseClass responseClass)
{
    for (const CodeRow& row : rows) {
        if (row.code != code || !(row.products.isEmpty() || row.products.contains(product)))
            continue;
        // Work on a copy: the tables are shared and constant, and the mark must still be there for
        // the next look-up.
        QString text = row.text;
        // The month is read at each look-up, so codes 43 and 87 name the month in which the answer
        // is shown to the caller. In May the month number becomes "5", which getMonth turns into
        // the name. Texts without the mark pass through unchanged.
        text.replace(kMonthMark, getMonth(QString::number(Clock::currentDate().month())));
        return ResponseCodeEntry{code, text, responseClass};
    }
    return std::nullopt;
}

bool listed(std::initializer_list<int> codes, int code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

// Code 0 gives the same success entry for every product. Any other code found in the table is
// classed as Detail whatever its text says, so code 62 is not a success here although its text
// reads "Sukses".
std::optional<ResponseCodeEntry> billInquiryCodeRow(int code, const QString& product)
{
    if (code == 0)
        return ResponseCodeEntry{0, QStringLiteral("Sukses"), ResponseClass::Success};
    return rowOf(inquiryRows(), code, product, ResponseClass::Detail);
}

// The class depends on the code being 0, not on the wording: code 62 also reads "Sukses" but comes
// back as a FailureNotice.
std::optional<ResponseCodeEntry> billPaymentCodeRow(int code, const QString& product)
{
    return rowOf(paymentRows(), code, product, code == 0 ? ResponseClass::Success : ResponseClass::FailureNotice);
}

// Sorts an inquiry code into bill found, one of two display kinds, or undefined. The two lists
// share no code, so the order of the tests does not matter now; a code added to both would follow
// the first. Each code in them has a row in the inquiry table for every product. The reverse does
// not hold: 61 has a message but is in neither list, so it ends as Undefined.
BillInquiryOutcome billInquiryOutcome(int code)
{
    if (code == 0)
        return BillInquiryOutcome::BillFound;
    if (listed({5, 12, 13, 30, 31, 42, 55, 56, 58, 59, 60, 68, 87, 89, 99}, code))
        return BillInquiryOutcome::FirstDisplay;
    if (listed({14, 33, 34, 40, 41, 43, 44, 46, 47, 48, 50, 51, 62, 63, 67, 69, 70, 71, 72, 77, 78, 79, 80, 81, 88,
                   90, 91, 92, 94, 97, 98},
            code))
        return BillInquiryOutcome::SecondDisplay;
    return BillInquiryOutcome::Undefined;
}

// Only code 0 counts as paid. The failure list is narrower than the payment table: 5, 12, 61, 94
// and 99 have messages there but come out as Undefined, as does any code not listed. In the other
// direction, 80 and 81 are failures for every product while their texts exist for NPLN alone.
BillPaymentOutcome billPaymentOutcome(int code)
{
    if (code == 0)
        return BillPaymentOutcome::Paid;
    if (listed({13, 14, 30, 31, 33, 34, 40, 41, 42, 43, 44, 46, 47, 48, 50, 51, 55, 56, 58, 59, 60, 62, 63, 67, 68,
                   69, 70, 71, 72, 77, 78, 79, 80, 81, 87, 88, 89, 90, 91, 92, 97},
            code))
        return BillPaymentOutcome::Failure;
    return BillPaymentOutcome::Undefined;
}

// Differs from the table text of code 99 in the capital E, so the two are not equal when compared
// exactly.
QString billUndefinedCodeText()
{
    return QStringLiteral("Kode Error tidak terdefinisi");
}

// Accepts a month as a number or as one of the three-letter abbreviations below, ignoring
// surrounding blanks and the case of the letters. " 5 " and "mei" both lead to month 5. Numbers
// are compared as text, so "05" matches nothing, and neither does "13" or an empty text; these
// give an empty string.
QString getMonth(const QString& month)
{
    // The position carries the meaning: the entry at index 0 is month 1. The spellings are a fixed
    // set, so "OKT" is recognised and "OCT" is not.
    static const QStringList abbreviations = {"JAN", "FEB", "MAR", "APR", "MEI", "JUN",
                                              "JUL", "AUG", "SEP", "OKT", "NOV", "DES"};
    const QString text = month.trimmed();
    for (int number = 1; number <= 12; ++number) {
        // The number is tried as it stands and the abbreviation in upper case, which is why the
        // list entries have to stay in capitals.
        if (text == QString::number(number) || text.toUpper() == abbreviations.at(number - 1))
            return indonesianMonthName(number);
    }
    return QString();
}
