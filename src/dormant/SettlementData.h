#pragma once

#include <QDate>
#include <QString>

class ResultSet;

// The transaction report window's queries on tblTransactionLog and its writes of tblTotalTrx and
// tblTopupTrx. Each query leaves its rows as the shared result set and returns them.

// What the window's handlers read: the three filter texts and its two days.
struct SettlementFilter
{
    QString type;    // cboTypeTrx
    QString product; // cboProduk
    QString detail;  // imgcboTypeProduk
    QDate day;       // DTPicker1
    QDate secondDay; // DTPicker2: the end of the print's range
};

// The print's listing: every status, or only rows whose status begins with "Sukses".
enum class SettlementStatuses { Every, SuccessfulOnly };

// The rows the print lists, in the database's order, by the current product code
// (GatewayExchange.productCode) that the caller has resolved from the filters. nullptr: the filter
// combination has no statement (an empty type, or a detail type without a product).
const ResultSet* settlementPrintRows(const SettlementFilter& filter, SettlementStatuses statuses);

// The rows of a change of the first day: "Topup" the day's rows of that type prefix, "Payment" those
// of the product too, both by time; any other type every row of the day.
const ResultSet& settlementDayRows(const SettlementFilter& filter);

// The "Payment" row of the product in tblTotalTrx: the day, the number and the amount of the day's
// successful payments of the product ("0" for none). One transaction; a failure rises.
void updateSettlementTotals(const SettlementFilter& filter);

// The export's rows of the day, in the database's order, after the catalogue lookup of the
// product code. nullptr: the filter combination selects nothing.
const ResultSet* settlementExportRows(const SettlementFilter& filter);

// A row of tblTopupTrx for the day: the day, "Topup", "0", "0".
void insertTopupDayRow(const QDate& day);
