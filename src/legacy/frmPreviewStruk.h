#pragma once

#include "platform/PageSetup.h"

#include <QDialog>
#include <QPointer>

class QFrame;
class QLabel;
class QPlainTextEdit;
class frmStrukKavraClient;

// Shows the stored receipt text that a reprint of the legacy reprint window is about to print
// (ReceiptPreviewText): its first line, "(Copy struk)", the remaining lines, the trace line, the
// time of the preview and a bank logo. Opened modal by the stored-text reprints over their window;
// closed with its close box.
class frmPreviewStruk : public QDialog
{
    Q_OBJECT
public:
    explicit frmPreviewStruk(frmStrukKavraClient* owner);
    ~frmPreviewStruk() override;

    QPlainTextEdit* txtStringTampilPreview;
    QLabel* lblPreviewStruk1;
    QLabel* lblPrintDate;
    QLabel* imgLogo;
    QLabel* ImgVOR;
    QLabel* imgBRI;
    QLabel* ImgBII;
    QFrame* Frame2;
    QFrame* Frame1;
    QLabel* Picture1;

    void tampilPreviewPLN();
    void tampilPreviewBRI();
    void tampilPreviewVOR();
    // The preview's own page: ReceiptPreviewText.previewLines up to `lineCount` side by side.
    void printPreviewStruk();

    QString logId;
    QString footerDate;
    QString footerTime;
    QString terminalId;
    double lineCount = 0;
    PageSetup pageSetup;

    // Unloads the preview that is open, if one is.
    static void closeIfOpen();

private:
    void buildControls();
    void buildFrame2();
    void loadWindow(frmStrukKavraClient* owner);
    void compactArrangement();

    static QPointer<frmPreviewStruk> s_open;
};
