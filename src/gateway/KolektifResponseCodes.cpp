/*
 * Supplies the tables that give a gateway response code its operator text and its class, one for
 * inquiries and one for payments. A caller picks the table by the kind of request, since the same
 * code can differ in text and class between the two. The inquiry table uses the classes Success,
 * QuickNotice, Detail and Undefined, the payment table Success, FailureNotice and Undefined. Both
 * tables are constant and shared by all callers, and undefinedCodeNotice supplies the matching
 * text on its own.
 */
#include "gateway/KolektifResponseCodes.h"

namespace {
// Short names so that each row of the tables fits on one line. Being constexpr, they have their
// values before any table is built.
constexpr ResponseClass S = ResponseClass::Success;
constexpr ResponseClass Q = ResponseClass::QuickNotice;
constexpr ResponseClass D = ResponseClass::Detail;
constexpr ResponseClass F = ResponseClass::FailureNotice;
constexpr ResponseClass U = ResponseClass::Undefined;
}

// The class cannot be told from the text. Codes 43 and 87 both read "Tagihan Belum Tersedia", yet
// 43 is Detail and 87 is QuickNotice; code 62 reads "Sukses" but is Detail, and 0 is the one code
// of class Success.
const ResponseCodeTable& kolektifInquiryCodes()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and does not depend on the order in which other static objects are set up.
    static const ResponseCodeTable table{
        {0, QStringLiteral("Sukses"), S},
        {5, QStringLiteral("Kesalahan Kode"), Q},
        {12, QStringLiteral("Pembatalan reversal ditolak"), Q},
        {13, QStringLiteral("Nilai tagihan tidak sesuai"), Q},
        {14, QStringLiteral("Nomor pelanggan tidak terdaftar"), Q},
        {30, QStringLiteral("Format message salah"), Q},
        {31, QStringLiteral("Dealer tidak terdaftar"), Q},
        {33, QStringLiteral("Terminal ID tidak terdaftar"), D},
        {34, QStringLiteral("Invalid/Unknown User"), D},
        {40, QStringLiteral("PIN salah"), D},
        {41, QStringLiteral("Payment Gagal"), D},
        {42, QStringLiteral("ID Pelanggan tidak terdaftar"), D},
        {43, QStringLiteral("Tagihan Belum Tersedia"), D},
        {44, QStringLiteral("Status Pelanggan Invalid"), D},
        {46, QStringLiteral("Reconcile Error"), D},
        {47, QStringLiteral("Payment Pending"), D},
        {48, QStringLiteral("Tagihan Sudah Lunas"), D},
        {50, QStringLiteral("Invalid transaction ID"), D},
        {51, QStringLiteral("Transaction date time Invalid"), D},
        {55, QStringLiteral("Deposit Dealer tidak cukup"), Q},
        {56, QStringLiteral("Deposit terminal tidak cukup"), Q},
        {59, QStringLiteral("Transaksi ditolak"), Q},
        {60, QStringLiteral("Transaction reversal"), Q},
        {61, QStringLiteral("Permintaan sedang diproses"), U},
        {62, QStringLiteral("Sukses"), D},
        {63, QStringLiteral("Pembatalan Reversal tidak bisa dilakukan"), D},
        {67, QStringLiteral("Duplicate Transaction"), D},
        {68, QStringLiteral("Response time out"), Q},
        {69, QStringLiteral("Reversal Time out"), D},
        {70, QStringLiteral("Voucher out of stock"), D},
        {71, QStringLiteral("Voucher/Token Already used"), D},
        {72, QStringLiteral("Permintaan belum tersedia"), D},
        {77, QStringLiteral("Not Prepaid MSISDN"), D},
        {78, QStringLiteral("Not Postpaid MSISDN"), D},
        {79, QStringLiteral("Blocked MSISDN"), D},
        {80, QStringLiteral("Invalid MSISDN"), D},
        {81, QStringLiteral("MSISDN expired"), D},
        {87, QStringLiteral("Tagihan Belum Tersedia"), Q},
        {88, QStringLiteral("Tagihan sudah dibayar"), D},
        {89, QStringLiteral("Ruravod link terputus"), Q},
        {90, QStringLiteral("System Time-out"), D},
        {91, QStringLiteral("Database bermasalah"), D},
        {92, QStringLiteral("Ruravod link terputus"), D},
        {94, QStringLiteral("Reversal sebelumnya berhasil"), D},
        {97, QStringLiteral("System Under Maintenance"), D},
        {98, QStringLiteral("Internal System Error"), D},
        {99, QStringLiteral("Kode error tidak terdefinisi"), Q},
    };
    return table;
}

// Not a copy of the inquiry table with other classes: code 44 means "Amount Invalid" here and
// "Status Pelanggan Invalid" there, and 87 and 98 have no row here. A new code therefore has to be
// considered for each table separately.
const ResponseCodeTable& kolektifPaymentCodes()
{
    // Codes 5, 12, 14, 61, 88, 94 and 99 are Undefined although they have texts of their own,
    // while the other codes except 0 are FailureNotice. Code 62 is among these failures despite
    // its text "Sukses", so a payment's success must be read from the class and not from the
    // wording.
    static const ResponseCodeTable table{
        {0, QStringLiteral("Transaksi Sukses"), S},
        {5, QStringLiteral("Kesalahan Kode"), U},
        {12, QStringLiteral("Pembatalan reversal ditolak"), U},
        {13, QStringLiteral("Nilai tagihan tidak sesuai"), F},
        {14, QStringLiteral("Nomor pelanggan tidak terdaftar"), U},
        {30, QStringLiteral("Format message salah"), F},
        {31, QStringLiteral("Dealer tidak terdaftar"), F},
        {33, QStringLiteral("Terminal ID tidak terdaftar"), F},
        {34, QStringLiteral("Invalid/Unknown User"), F},
        {40, QStringLiteral("PIN salah"), F},
        {41, QStringLiteral("Payment Gagal"), F},
        {42, QStringLiteral("ID Pelanggan tidak terdaftar"), F},
        {43, QStringLiteral("Tagihan Belum Tersedia"), F},
        {44, QStringLiteral("Amount Invalid"), F},
        {46, QStringLiteral("Reconcile Error"), F},
        {47, QStringLiteral("Payment Pending"), F},
        {48, QStringLiteral("Tagihan Sudah Lunas"), F},
        {50, QStringLiteral("Transaction ID Invalid"), F},
        {51, QStringLiteral("setting date time Transaksi Invalid"), F},
        {55, QStringLiteral("Deposit Dealer tidak cukup"), F},
        {56, QStringLiteral("Deposit terminal tidak cukup"), F},
        {59, QStringLiteral("Transaksi ditolak"), F},
        {60, QStringLiteral("Transaction reversal"), F},
        {61, QStringLiteral("Transaksi sedang diproses"), U},
        {62, QStringLiteral("Sukses"), F},
        {63, QStringLiteral("Pembatalan Reversal tidak bisa dilakukan"), F},
        {67, QStringLiteral("Duplicate Transaction"), F},
        {68, QStringLiteral("Response Time Out"), F},
        {69, QStringLiteral("Reversal Time out"), F},
        {70, QStringLiteral("Voucher out of stock"), F},
        {71, QStringLiteral("Voucher/Token Already used"), F},
        {72, QStringLiteral("Permintaan belum tersedia"), F},
        {77, QStringLiteral("Not Prepaid MSISDN"), F},
        {78, QStringLiteral("Not Postpaid MSISDN"), F},
        {79, QStringLiteral("Blocked MSISDN"), F},
        {80, QStringLiteral("Invalid MSISDN"), F},
        {81, QStringLiteral("MSISDN expired"), F},
        {88, QStringLiteral("Tagihan Sudah Lunas"), U},
        {89, QStringLiteral("Ruravod link terputus"), F},
        {90, QStringLiteral("System Time-out"), F},
        {91, QStringLiteral("Database bermasalah"), F},
        {92, QStringLiteral("Ruravod link terputus"), F},
        {94, QStringLiteral("Reversal sebelumnya berhasil"), U},
        {97, QStringLiteral("System Under Maintenance"), F},
        {99, QStringLiteral("Kode error tidak terdefinisi"), U},
    };
    return table;
}

// The same wording as the row of code 99 in both tables. KolektifExchange starts its inquiry and
// payment codes at 99, so a lookup made before any answer was read finds that row. A change of the
// wording has to be made in all three places to keep them alike.
QString undefinedCodeNotice()
{
    return QStringLiteral("Kode error tidak terdefinisi");
}
