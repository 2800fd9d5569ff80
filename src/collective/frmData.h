#pragma once

#include "DataReport8.h"
#include "KolektifExchange.h"
#include "KolektifInquiryRow.h"
#include "PostpaidReceiptLayout.h"
#include "ReceiptWindowRecords.h"

#include <QDialog>
#include <QString>

#include <functional>

class MyButton;
class PictureBox;
struct GatewayAnswer;
struct ResponseCodeEntry;

// The collective bill payment window. It owns the bill inquiry and bill payment of its runs
// (sendBillInquiryKolektif, sendBillPaymentKolektif), their notices and the values they leave for
// the loops. One instance (frmData::instance()), loaded when first referred to.
class frmData : public QDialog
{
    Q_OBJECT

public:
    static frmData& instance();
    static bool isLoaded();
    // Unloads the window when it is loaded (the steps of its unload, each ignoring its failure).
    static void unloadWindow();

    // Set False by every run before its first customer; True after "Batal" of the response window.
    bool statusBatalInq = false;
    // True once a failure path or the echo check has closed the window during a run: the run ends.
    bool closedDuringRun() const { return m_closedDuringRun; }

    KolektifExchange kolektifExchange;
    KolektifInquiryRow kolektifInquiryRow;
    QString kolektifBillTotal; // the window's copy of the postpaid bill total

    MyButton* cmdBayar;
    PictureBox* MyButtonDefSkin;

    // One customer's bill inquiry (presentmentInquiry) for the loops.
    void sendBillInquiryKolektif();
    // One customer's bill payment (paymentRequest) right after its re-inquiry answered 0.
    void sendBillPaymentKolektif();

    // The answer parsers of a successful inquiry; each shows the inquiry response window.
    void parsePlnInquiryKolektif();
    void parseTelWomInquiryKolektif();
    void clearKolektifPlnBill();
    void clearKolektifTelWomInquiry();

    // What the window's receipts read: its switches, page set-up, trace-line fields and message.
    ReceiptWindowRecords receiptRecords;

    // The receipt drivers after a successful payment (postpaid electricity; telephone and
    // instalment from the answer's Message). Each handles its own failures.
    void printStrukPaymentKolektif();
    void printStrukPesanKolektif();

    // "Cetak Kolektif": the collective report of a person's customers of one status (the texts of
    // cboNamaPICbatch and cboStatusTrx).
    void cetakKolektif(const QString& picName, const QString& status);
    KolektifReportFigures kolektifReport;

    // The layouts the drivers choose.
    void printPostpaidReceiptPageKolektif();
    void printPostpaidReceiptLptWide();
    void printPostpaidReceiptLptNarrow();
    void printMessageReceiptLptWideKolektif();
    void printMessageReceiptLptWideKolektif2();
    void printMessageReceiptLptNarrowKolektif();
    void printMessageReceiptPageSideKolektif();
    void printMessageReceiptPageStackedKolektif();
    // The two older postpaid layouts of LegacyPostpaidReceipt (nothing calls them).
    void printLegacyPostpaidReceiptPage();
    void printLegacyPostpaidReceiptLpt();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit frmData(QWidget* parent = nullptr);
    ~frmData() override;

    void unload();
    void closeDuringRun();
    QWidget* noticeOwner();
    void showNotice(const QString& text, int autoConfirmMs);

    void judgeInquiryAnswer();
    void readInquiryAnswer(const GatewayAnswer& answer);
    void showRefusedInquiry();
    void inquiryFailed(const std::exception& error);

    void readPaymentAnswer(const GatewayAnswer& answer);
    void checkPaymentEcho();
    void paymentOutcome(bool& successRecorded);
    void paymentSucceeded();
    void paymentFailed(const std::exception& error, bool successRecorded);

    void printBankLogoKolektif();
    PostpaidReceiptValues postpaidReceiptValues(int month, PostpaidPaddingTable padding);
    void writeMessageLptRows(bool wide, bool secondVariant);
    void printPostpaidReceiptLpt(const PostpaidLptLayout& layout);
    void startMessagePage(PageLayoutSteps& run);
    void drawMessagePageCopy(PageLayoutSteps& run, double headerY, bool sideBySide);

    bool m_closedDuringRun = false;
};
