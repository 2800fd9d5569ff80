#pragma once

#include <QString>

// The fields of a multifinance inquiry ("SUF", "ADR") that the main window's panel keeps; the two
// products share the customer name and the period text. One instance for the run.
struct MultiBillInquiry
{
    QString sufBillCount;      // "SUF" position 31
    QString multiAmountDue;    // "SUF" 32-43: the total to pay
    QString multiCustomerName; // "SUF" 44-73, "ADR" 58-87
    QString multiBlthText;     // "SUF" 77-87, "ADR" 88-97
    QString multiBillValue;    // "SUF" 88-99
    QString multiPenaltyValue; // "SUF" 100-111
    QString adrAmountDue;      // "ADR" 26-37
    QString adrPenalty;        // "ADR" 158-169
    qint16 adrPaymentMode = 0; // "ADR" 21: 2 keeps the amount to pay locked

    static MultiBillInquiry& instance();
    static void reset();

    // Cut from an answer's AdditionalData; a payment mode that is no digit fails (KavraError).
    void cutSuf(const QString& additionalData);
    void cutAdr(const QString& additionalData);
};

// The field of a non-bill electricity inquiry ("NPLN") the panel keeps besides the customer name
// and the bill amount. One instance for the run.
struct NplnInquiry
{
    QString nplnAdAt62; // positions 62-74

    static NplnInquiry& instance();
    static void reset();
};
