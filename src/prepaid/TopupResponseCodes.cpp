/*
 * Maps numeric gateway response codes to a text and to a class that says how a run ends. One table
 * serves the top-up calls and another the balance inquiry; both list the same codes but differ in
 * wording and, for some codes, in class, so one cannot stand in for the other. Each table is built
 * once, on first use, and handed out by reference. topupOutcomeOf looks a code up in the top-up
 * table and gives its class.
 */
#include "prepaid/TopupResponseCodes.h"

namespace {
// Short names keep each table row on one line; the unnamed namespace keeps them out of other
// source files.
constexpr ResponseClass S = ResponseClass::Success;
constexpr ResponseClass A = ResponseClass::RetryLater;
constexpr ResponseClass B = ResponseClass::NotRepeatable;
constexpr ResponseClass D = ResponseClass::Silent;
} // namespace

// The static local is built on the first call, which C++ guarantees happens once even with several
// threads, and it lives until the program ends, so callers may keep the reference.
const ResponseCodeTable& topupResponseCodes()
{
    // Success is not 0 alone: 61, whose text says the request is still being processed, and 62
    // carry it too. 13, 59, 60 and 68 are Silent, 69, 91, 92 and 99 are NotRepeatable, and the
    // rest are RetryLater. The leading blank in 44 and the trailing one in 50 belong to the texts.
    static const ResponseCodeTable table{
        {0, QStringLiteral("Sukses"), S},
        {10, QStringLiteral("Message Invalid"), A},
        {11, QStringLiteral("Unrecognized request in method"), A},
        {13, QStringLiteral("Nilai tidak sesuai"), D},
        {30, QStringLiteral("Dealer ID tidak dikenal"), A},
        {31, QStringLiteral("Bank Code tidak dikenal"), A},
        {33, QStringLiteral("Terminal ID tidak dikenal"), A},
        {34, QStringLiteral("Invalid/Unknown User"), A},
        {40, QStringLiteral("PIN salah"), A},
        {41, QStringLiteral("Payment Gagal"), A},
        {42, QStringLiteral("Customer ID tidak dikenal"), A},
        {43, QStringLiteral("Payment Service tidak dikenal"), A},
        {44, QStringLiteral(" Customer Status Invalid"), A},
        {46, QStringLiteral("Reconcile Error"), A},
        {47, QStringLiteral("Payment Pending"), A},
        {48, QStringLiteral("Sudah terbayar"), A},
        {50, QStringLiteral("Transaction ID Invalid "), A},
        {51, QStringLiteral("Setting date time transaksi invalid"), A},
        {55, QStringLiteral("Deposit dealer tidak cukup"), A},
        {56, QStringLiteral("Deposit terminal tidak cukup"), A},
        {59, QStringLiteral("Transaksi ditolak"), D},
        {60, QStringLiteral("Transaction reversal"), D},
        {61, QStringLiteral("Permintaan sedang diproses"), S},
        {62, QStringLiteral("Sukses"), S},
        {63, QStringLiteral("Reversal denied, no transaction request"), A},
        {67, QStringLiteral("Transaksi double"), A},
        {68, QStringLiteral("Transaction timeout"), D},
        {69, QStringLiteral("Reversal Timeout"), B},
        {70, QStringLiteral("Voucher out of stock"), A},
        {71, QStringLiteral("Voucher/Token Already used"), A},
        {72, QStringLiteral("Voucher tidak tersedia"), A},
        {77, QStringLiteral("Bukan nomor prabayar"), A},
        {78, QStringLiteral("Bukan Postpaid MSISDN"), A},
        {79, QStringLiteral("Nomor terblokir"), A},
        {80, QStringLiteral("Nomor yang anda masukan salah"), A},
        {81, QStringLiteral("Nomor expired"), A},
        {90, QStringLiteral("Sistem Time-out"), A},
        {91, QStringLiteral("Internal System Error"), B},
        {92, QStringLiteral("Ruravod link terputus"), B},
        {97, QStringLiteral("System Under Maintenance"), A},
        {99, QStringLiteral("Kode error tidak terdefinisi"), B},
    };
    return table;
}

// A code added to one table needs its own decision for the other, because the classes differ as
// well as the texts: 61 and 62 are Success and 13, 59, 60 and 68 Silent for a top-up, but all six
// are RetryLater here.
const ResponseCodeTable& balanceResponseCodes()
{
    // Only 0 is success here; the class of every other code is a failure told with its text.
    static const ResponseCodeTable table{
        {0, QStringLiteral("Sukses"), S},
        {10, QStringLiteral("Message Invalid"), A},
        {11, QStringLiteral("Unrecognized request in method"), A},
        {13, QStringLiteral("Invalid Amount"), A},
        {30, QStringLiteral("Unknown Dealer ID"), A},
        {31, QStringLiteral("Unknown Bank Code"), A},
        {33, QStringLiteral("Unknown Terminal ID"), A},
        {34, QStringLiteral("Invalid/Unknown User"), A},
        {40, QStringLiteral("PIN yang dimasukkan salah"), A},
        {41, QStringLiteral("Payment Gagal"), A},
        {42, QStringLiteral("Unknown Customer ID"), A},
        {43, QStringLiteral("Unknown Payment Service"), A},
        {44, QStringLiteral("Invalid Customer Status"), A},
        {46, QStringLiteral("Reconcile Error"), A},
        {47, QStringLiteral("Payment Pending"), A},
        {48, QStringLiteral("Already Paid"), A},
        {50, QStringLiteral("Invalid transaction ID"), A},
        {51, QStringLiteral("cek Tanggal dan Jam Transaksi Komputer"), A},
        {55, QStringLiteral("Not enough deposit for dealer"), A},
        {56, QStringLiteral("Deposit terminal tidak cukup"), A},
        {59, QStringLiteral("Transaction rejected"), A},
        {60, QStringLiteral("Transaction reversal"), A},
        {61, QStringLiteral("Request in process"), A},
        {62, QStringLiteral("Reversal denied, top-up is success"), A},
        {63, QStringLiteral("Reversal denied, no transaction request"), A},
        {67, QStringLiteral("Duplicate Transaction"), A},
        {68, QStringLiteral("Transaction timeout"), A},
        {69, QStringLiteral("Reversal Timeout"), A},
        {70, QStringLiteral("Voucher out of stock"), A},
        {71, QStringLiteral("Voucher/Token Already used"), A},
        {72, QStringLiteral("Voucher Unavailable"), A},
        {77, QStringLiteral("Not Prepaid MSISDN"), A},
        {78, QStringLiteral("Not Postpaid MSISDN"), A},
        {79, QStringLiteral("Blocked MSISDN"), A},
        {80, QStringLiteral("Invalid MSISDN"), A},
        {81, QStringLiteral("MSISDN expired"), A},
        {90, QStringLiteral("System Time-out"), A},
        {91, QStringLiteral("Internal System Error"), A},
        {92, QStringLiteral("Unable to route transaction"), A},
        {97, QStringLiteral("System Under Maintenance"), A},
        {99, QStringLiteral("Undefined Error Code"), A},
    };
    return table;
}

ResponseClass topupOutcomeOf(int responseCode)
{
    // find gives a null pointer for a code the table does not list. Only the top-up table is
    // asked, so a balance code must not be judged here.
    const ResponseCodeEntry* entry = topupResponseCodes().find(responseCode);
    // 68 is listed and gives Silent; 12 is not listed and gives NotRepeatable, the same class as
    // 99.
    return entry ? entry->responseClass : ResponseClass::NotRepeatable;
}
