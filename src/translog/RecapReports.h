#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The figures and texts of the two recap reports of the transaction list frame ("Laporan"): the
// monthly recap of electricity sales and the daily recap of the listed transactions.

inline const QString RecapChoiceMessage = QStringLiteral("Tentukan Pilihan Cetak Data yang Sesuai");

// The two monthly recaps, chosen by the detail type's text exactly.
enum class RecapVariant { Postpaid, Prepaid };
std::optional<RecapVariant> recapVariantOf(const QString& detailType);
// A recap needs a transaction type: "Transaksi" or an empty one stops it.
bool recapTypeChosen(const QString& transactionType);

// One line of the monthly recap: one calendar day, the values as the database computes them.
struct RecapDay
{
    QString date; // "yyyy-mm-dd"
    QString totalTrx;
    QString totalLbr;
    QString totalFee;
    QString jumTagihan;
    QString totalBayar;
    bool operator==(const RecapDay&) const = default;
};

// The month's totals, kept by the main window between runs.
struct RecapTotals
{
    double recapCount = 0;
    double recapFee = 0;
    double recapSheets = 0; // recapFee / 1600
    double recapBill = 0;
    double recapPaid = 0;

    static RecapTotals& instance();
    static void reset();
};
void resetRecapTotals();

struct MonthlyRecap
{
    QList<RecapDay> days; // by date
    RecapTotals totals;
};

// The successful sales of the variant in the month of `day`. A detail row and its log row are
// paired by request time and trace number, so two transactions of one second count once each, and
// a row without its partner counts nowhere. Database failures rise to the caller.
MonthlyRecap monthlyRecap(RecapVariant variant, const QDate& day);

// The texts the monthly report sets.
struct MonthlyRecapTexts
{
    QString monthLine;   // "<detail type> BULAN : <MONTH> <yyyy>"
    QString outletName;
    QString outletAddress;
    QString terminalId;
    QString sheets, bill, fee, paid, count; // "##,##0"
    QString printDate;   // "Tanggal Cetak: dd/MMM/yyyy"
    QString versionLine; // "Kavra Client Ver.<major>.<minor>.<revision>"
};
MonthlyRecapTexts monthlyRecapTexts(const QString& detailType, const QDate& day, const RecapTotals& totals,
                                    const QDate& today);

// The texts the daily report sets around the listed rows.
struct DailyRecapTexts
{
    QString dateLine;    // "Tanggal  [ dd/mmm/yyyy/ ]"
    QString typeLine;    // the transaction type
    QString printDate;
    QString versionLine;
    QString countLine;   // "Total Transaksi  : " and the main window's count
    QString amountLine;  // "Total Amount     : Rp. " and its amount
    QString depositLine; // "Saldo Deposit    : Rp. " and the last deposit balance, "##,##0"
};
DailyRecapTexts dailyRecapTexts(const QString& type, const QDate& firstDay, const QString& totalTrxCaption,
                                const QString& totalSetoranCaption, const QString& terminalBalance,
                                const QDate& today);
