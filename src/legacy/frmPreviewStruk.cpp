/*
 * Builds a fixed-size dialog around receipt text that was composed elsewhere, and can print that
 * text's lines as a page. The constructor makes the controls, stamps the print time into the
 * shared ReceiptPreviewText and asks the owner window for the selected row's product, which
 * decides size, caption and logo. A tampil method then joins the shared texts into the box, so
 * these must be filled before the dialog is constructed. Printing is separate: it reads the shared
 * database row and lineCount, not the controls.
 */
#include "legacy/frmPreviewStruk.h"

#include "core/ClientRegistry.h"
#include "platform/Clock.h"
#include "controls/ControlUnits.h"
#include "layouts/LegacyMessagePage.h"
#include "platform/ProgramFolder.h"
#include "receipts/ReceiptLogos.h"
#include "receipts/ReceiptPreviewText.h"
#include "receipts/ReceiptTexts.h"
#include "core/ResultSet.h"
#include "core/SharedDatabase.h"
#include "core/SkipFailingSteps.h"
#include "legacy/frmStrukKavraClient.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>

// A QPointer turns null by itself when the dialog is destroyed, so closeIfOpen does not call
// through a dangling pointer. It holds one window: constructing a second preview replaces the
// first here.
QPointer<frmPreviewStruk> frmPreviewStruk::s_open;

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString White = QStringLiteral("background: white;");

void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QFont courier(double points)
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(points);
    return font;
}

// A logo picture of the program folder, scaled into its image control; none when the file is missing.
void showLogoFile(QLabel* image, const QString& file)
{
    // The label must already have its final size, because the picture is scaled to it with its
    // proportions kept: 200 x 100 in a 100 x 100 label becomes 100 x 50. An unreadable file also
    // gives a null image and leaves the label empty.
    const QImage picture(ProgramFolder::filePath(file));
    if (!picture.isNull())
        image->setPixmap(QPixmap::fromImage(picture.scaled(image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace

// The controls must exist before loadWindow writes to them, since their pointers have no initial
// value. The window registers itself last, so closeIfOpen cannot reach it while it is still being
// filled.
frmPreviewStruk::frmPreviewStruk(frmStrukKavraClient* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    buildControls();
    loadWindow(owner);
    s_open = this;
}

frmPreviewStruk::~frmPreviewStruk() = default;

void frmPreviewStruk::closeIfOpen()
{
    if (s_open)
        s_open->close();
}

void frmPreviewStruk::buildControls()
{
    setObjectName(QStringLiteral("frmPreviewStruk"));
    setWindowTitle(QStringLiteral("Kavra Client"));
    setFixedSize(twipsToPixels(6345), twipsToPixels(5925));
    // The selector uses the object name set above, so the rule stays on the window and does not
    // cascade into the child controls. Renaming the object would drop the background.
    setStyleSheet(QStringLiteral("QDialog#frmPreviewStruk { background: white; }"));

    // The text box and the trace line are wider than the window by design; they show what fits.
    txtStringTampilPreview = new QPlainTextEdit(QStringLiteral("Text1"), this);
    txtStringTampilPreview->setReadOnly(true);
    txtStringTampilPreview->setFrameShape(QFrame::NoFrame);
    txtStringTampilPreview->setFont(courier(9.75));
    txtStringTampilPreview->setLineWrapMode(QPlainTextEdit::NoWrap);
    // In twips, the text ends at 1200 + 3735 = 4935, the trace line runs from 5160 to 5415 and the
    // print time from 5520 to 5775, inside the height of 5925.
    placeTwips(txtStringTampilPreview, 120, 1200, 6345 - 240, 3735);

    lblPreviewStruk1 = new QLabel(QStringLiteral("Label1"), this);
    lblPreviewStruk1->setFont(courier(8.25));
    lblPreviewStruk1->setStyleSheet(White);
    placeTwips(lblPreviewStruk1, 120, 5160, 6345 - 240, 255);

    lblPrintDate = new QLabel(QStringLiteral("Label1"), this);
    lblPrintDate->setFont(courier(9.75));
    lblPrintDate->setStyleSheet(QStringLiteral("color: rgb(0,0,192); background: white;"));
    placeTwips(lblPrintDate, 120, 5520, 4215, 255);

    imgLogo = new QLabel(this);
    placeTwips(imgLogo, 3720, 240, 480, 480);
    // This picture and the next two share the upper left corner, so each starts hidden and a
    // tampil method shows the one it needs.
    ImgVOR = new QLabel(this);
    placeTwips(ImgVOR, 240, 360, 1620, 630);
    ImgVOR->hide();
    imgBRI = new QLabel(this);
    placeTwips(imgBRI, 240, 360, 2025, 795);
    imgBRI->hide();
    ImgBII = new QLabel(this);
    placeTwips(ImgBII, 240, 240, 1080, 705);
    ImgBII->hide();
    showLogoFile(imgLogo, ReceiptLogo::Vor46);
    showLogoFile(ImgVOR, ReceiptLogo::Vor46);
    showLogoFile(imgBRI, ReceiptLogo::Bri01Bitmap);
    showLogoFile(ImgBII, ReceiptLogo::BiiMayBank);

    buildFrame2();
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("PLN GSP"));
    placeTwips(Frame1, 4920, 240, 3735, 3615);
    Frame1->hide();
    Picture1 = new QLabel(this);
    placeTwips(Picture1, 3960, 3000, 1815, 615);
    Picture1->hide();
}

// A static mock-up of a postpaid electricity receipt that nothing shows.
void frmPreviewStruk::buildFrame2()
{
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("PLN AJ"));
    placeTwips(Frame2, 120, 1200, 6135, 4215);
    Frame2->hide();
    auto* title = new QLabel(QStringLiteral("STRUK PEMBAYARAN TAGIHAN LISTRIK"), Frame2);
    title->setAlignment(Qt::AlignHCenter);
    placeTwips(title, 0, 120, 6135, 255);
    const QStringList left{"IDPEL", "NAMA", "TARIF / DAYA", "RP TAG PLN", "AJ REF", "ADMIN BANK", "TOTAL BAYAR"};
    const QStringList right{"BL/TH", "STAND METER", "NON SUBSIDI"};
    // Seven rows, 300 twips apart: the last starts at 480 + 6 * 300 = 2280 and ends at 2535, above
    // the line placed at 2700. The right-hand pairs use the same step, so they line up with the
    // first three rows.
    for (qsizetype i = 0; i < left.size(); ++i) {
        placeTwips(new QLabel(left[i] + QStringLiteral(" :"), Frame2), 120, 480 + int(i) * 300, 1400, 255);
        placeTwips(new QLabel(QStringLiteral("Label26"), Frame2), 1560, 480 + int(i) * 300, 1400, 255);
    }
    for (qsizetype i = 0; i < right.size(); ++i) {
        placeTwips(new QLabel(right[i] + QStringLiteral(" :"), Frame2), 3120, 480 + int(i) * 300, 1400, 255);
        placeTwips(new QLabel(QStringLiteral("Label26"), Frame2), 4560, 480 + int(i) * 300, 1400, 255);
    }
    placeTwips(new QLabel(QStringLiteral("\"Batas hemat anda Rp. .... Ayo Bebas Narkoba\""), Frame2), 120, 2700, 5800, 255);
    placeTwips(new QLabel(QStringLiteral("INFORMASI HUB: 1234"), Frame2), 120, 3000, 5800, 255);
    placeTwips(new QLabel(QStringLiteral("IDPEL"), Frame2), 120, 3300, 5800, 255);
    auto* note = new QPlainTextEdit(
        QStringLiteral("PLN menyatakan struk ini sebagai bukti pembayaran yang sah, mohon disimpan.\r\n"), Frame2);
    note->setFrameShape(QFrame::NoFrame);
    placeTwips(note, 120, 3600, 5800, 555);
}

void frmPreviewStruk::loadWindow(frmStrukKavraClient* owner)
{
    ReceiptPreviewText& preview = ReceiptPreviewText::instance();
    preview.printDate = Clock::currentDateTime();
    lblPrintDate->setText(CopyMark::PrintTimeLabel
                          + formatReceiptDate(preview.printDate, QStringLiteral("dd-mm-yy hh:mm:ss")));
    if (owner)
        move(owner->x() + twipsToPixels(500), owner->y() + twipsToPixels(500));
    // No value means no owner or no selected line. A selected row with an empty product still has
    // a value and takes the last branch.
    const std::optional<QString> selected = owner ? owner->selectedProductId() : std::nullopt;
    if (!selected) {
        // No row chosen (a typed reprint): the compact arrangement with the text and the VOR logo,
        // under the design caption.
        compactArrangement();
        tampilPreviewVOR();
        return;
    }
    const QString& product = *selected;
    if (product == QLatin1String("PLN")) {
        setWindowTitle(QStringLiteral("preview Struk-") + product);
        tampilPreviewPLN();
    } else if (product == QLatin1String("TEL") || product == QLatin1String("TELKOM")
               || product == QLatin1String("Kartu Kredit") || product == QLatin1String("Kredit Tanpa Agunan")) {
        compactArrangement();
        setWindowTitle(QStringLiteral("preview Struk-") + product);
        tampilPreviewVOR();
    } else {
        // Any other product has nothing to preview. The box and the footer line are left blank
        // rather than keep their design contents ("Text1", "Label1"): those are the designer's
        // placeholders, which no operator should see.
        txtStringTampilPreview->clear();
        lblPreviewStruk1->clear();
    }
}

// Refits what buildControls placed, so it must run after it. In the new height of 4515 twips the
// text ends at 1200 + 2415 = 3615, the trace line runs from 3840 to 4095 and the print time from
// 4200 to 4455.
void frmPreviewStruk::compactArrangement()
{
    setFixedSize(twipsToPixels(5325), twipsToPixels(4515));
    imgLogo->move(twipsToPixels(4560), imgLogo->y());
    txtStringTampilPreview->resize(twipsToPixels(5325 - 240), twipsToPixels(2415));
    lblPreviewStruk1->resize(twipsToPixels(5325 - 240), lblPreviewStruk1->height());
    lblPrintDate->move(lblPrintDate->x(), twipsToPixels(4200));
    lblPreviewStruk1->move(lblPreviewStruk1->x(), twipsToPixels(3840));
}

void frmPreviewStruk::tampilPreviewPLN()
{
    // The electricity reprints fill the header and the lines: shown as tampilPreviewBRI composes them.
    const ReceiptPreviewText& preview = ReceiptPreviewText::instance();
    txtStringTampilPreview->setPlainText(preview.previewHeader + CrLf + CopyMark::CopyStrukSmall + CrLf + preview.previewTextA);
    lblPreviewStruk1->setText(preview.previewFooter);
    ImgVOR->show();
}

void frmPreviewStruk::tampilPreviewBRI()
{
    const ReceiptPreviewText& preview = ReceiptPreviewText::instance();
    txtStringTampilPreview->setPlainText(preview.previewHeader + CrLf + CopyMark::CopyStrukSmall + CrLf + preview.previewTextA);
    lblPreviewStruk1->setText(preview.previewFooter);
    imgBRI->show();
}

// Differs from the other two in its first part: previewTextB stands where they put previewHeader.
void frmPreviewStruk::tampilPreviewVOR()
{
    const ReceiptPreviewText& preview = ReceiptPreviewText::instance();
    txtStringTampilPreview->setPlainText(preview.previewTextB + CrLf + CopyMark::CopyStrukSmall + CrLf + preview.previewTextA);
    lblPreviewStruk1->setText(preview.previewFooter);
    ImgVOR->show();
}

// Prints from the row that is current in the shared result set, so the caller must have positioned
// it and set lineCount, which starts at 0.
void frmPreviewStruk::printPreviewStruk()
{
    SkipFailingSteps steps;
    steps([this] {
        const ResultSet& row = SharedDatabase::instance().dbRecordset;
        logId = row.text(QStringLiteral("LogID"));
        // Nineteen characters are exactly the length of the format. A stored fraction of a second
        // such as .250 would otherwise make the parse fail and the moment invalid.
        const QDateTime moment = QDateTime::fromString(row.text(QStringLiteral("Tanggal_Transaksi")).left(19),
                                                       QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        footerDate = formatReceiptDate(moment, QStringLiteral("dd-mmm-yy")).left(10);
        footerTime = formatReceiptDate(moment, QStringLiteral("hh:mm:ss")).right(10);
    });
    terminalId = readClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID"));
    MessagePageTexts texts;
    // The page gets a pointer to the shared lines, not a copy, so they must stay unchanged until
    // printMessagePage returns.
    texts.lines = &ReceiptPreviewText::instance().previewLines;
    texts.lineCount = lineCount;
    texts.traceLine = traceLine(logId, terminalId, footerDate, footerTime);
    printMessagePage(MessagePageForms::Preview, texts, pageSetup);
}
