#pragma once

#include "windows/BatchRun.h"

#include <QList>
#include <QString>
#include <QStringList>

class BillPanel;
struct GatewayExchange;

// What the panel's batch runs reach of its collective list: the work table's rows, the list's
// lines, the status and total fields and the inputs that a run holds. The panel's list code
// provides it; tests provide their own.
class BillPanelRunView
{
public:
    virtual ~BillPanelRunView() = default;

    // customerID and totalTagihan of every row of the work table, in the order the table gives them.
    virtual QList<QStringList> openCustomerInqTemp() = 0;
    // The customer's line shows its row again (the other lines are not touched).
    virtual void refreshCustomerLine(const QString& customerId) = 0;
    // The customer's rows leave both work tables, its line the list; the cash and change emptied.
    virtual void removeCustomerInqTemp(const QString& customerId) = 0;
    // Both work tables, the list, the cash fields and the entry box emptied.
    virtual void clearCustomerInqTemp() = 0;
    virtual void scrollToLastItem() = 0;
    virtual void setStatusCaption(const QString& text) = 0;  // Label5
    virtual void setBillTotalText(const QString& text) = 0;  // txtHitungTagihan
    virtual void focusCustomerEntry() = 0;                   // txtCustomerID1
    virtual void setPaymentButtonEnabled(bool enabled) = 0;  // cmdMultiPayment
    // Every input that could start, change or end a run: the panel's, its Delete entry, the
    // top-up frame's actions and the collective commands.
    virtual void setRunInputsEnabled(bool enabled) = 0;
    // The collective window's lists of its batch person, when that window is loaded.
    virtual void refreshCollectiveLists() {}
};

// The panel's batch inquiry ("Cek Tagihan") and batch payment ("Bayar") over its collective list,
// one routine per product family, on the one batch run both collective windows use. Each entry
// takes the current product code and keeps it for the whole run; a second run (or a top-up)
// meanwhile is refused. Failures rise to the caller, but for the telephone family's own warning.
class BillPanelRuns
{
public:
    BillPanelRuns(BillPanel& panel, BillPanelRunView& view);

    void runMultiInquiryPLN();  // PLN
    void runMultiInquiryTEL();  // TEL, WOM, OTO
    void runMultiInquiryPGN();  // PGN, DEV
    void runMultiInquirySUF();  // SUF
    void runMultiInquiryADR();  // ADR: the SUF routine
    void runMultiInquiryNPLN(); // NPLN: the SUF routine

    void runMultiPaymentPLN();  // PLN
    void runMultiPaymentNPLN(); // NPLN: the PLN routine
    void runMultiPaymentPGN();  // PGN, DEV: the PLN routine
    void runMultiPaymentTEL();  // TEL, WOM, OTO
    void runMultiPaymentSUF();  // SUF
    void runMultiPaymentADR();  // ADR: the SUF routine

    bool running() const { return m_run.running(); }
    // The main window is closing while a run is in it: the run ends at its next step.
    void windowClosing() { m_run.markWindowClosed(); }

    struct InquiryFamily;
    struct PaymentFamily;
    enum class Then;

private:
    void runInquiry(const InquiryFamily& family);
    void runPayment(const PaymentFamily& family);
    bool withRun(const char* failureSource, bool trapsErrors, const std::function<void()>& body);
    void inquireOne(const InquiryFamily& family, const QString& product);
    void recordInquiryAnswer(const InquiryFamily& family);
    void endInquiry();
    bool askPin(const PaymentFamily& family);
    void payOne(const PaymentFamily& family, const QString& product);
    void recordReInquiry(const PaymentFamily& family);
    void recordPayment(const PaymentFamily& family);
    void endPayment();
    QString rowKey(bool echoed) const;
    void removeCurrent();
    GatewayExchange& takeNextCustomer(const QString& product);
    void act(Then then, bool showMarkedLine);
    BatchRun::Hooks hooks();

    BillPanel& m_panel;
    BillPanelRunView& m_view;
    BatchRun m_run;
    bool m_endWalk = false;
};
