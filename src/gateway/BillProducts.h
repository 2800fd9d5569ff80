#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The fixed list of detail tables a bill payment's log may write.
enum class DetailTable { None, Pln, Ppln, Telkom, Syb, Pgn, Npln, MultiBill, Bii };

struct DetailTableChoice
{
    QStringList products;
    DetailTable table = DetailTable::None;
};

// How a window that pays bills names its products: which codes are postpaid electricity bills
// ("DEV" is one in the collective window and gas in the main window's panel) and which detail
// table each product's payment writes.
struct BillProducts
{
    QStringList postpaidElectricity;
    QList<DetailTableChoice> detailTables; // tested in order, the first match wins
    // The postpaid detail row's Periode also carries the months left unpaid (";" and the signed
    // count) where the window's receipts read them.
    bool periodWithMonthsLeft = false;

    bool isPostpaidElectricity(const QString& product) const;
    DetailTable detailTableOf(const QString& product) const;
};
