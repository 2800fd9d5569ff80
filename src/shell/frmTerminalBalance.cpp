#include "shell/frmTerminalBalance.h"

#include "platform/Clock.h"
#include "gateway/DepositBalance.h"
#include "core/ErrorLog.h"
#include "core/KavraError.h"
#include "core/ClientRegistry.h"
#include "controls/ControlUnits.h"
#include "shell/ShellArtwork.h"
#include "shell/ShellWindows.h"
#include "core/TextNumbers.h"
#include "core/WindowHelpers.h"

#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace {

const QString DateFormat = QStringLiteral("dd/mmm/yyyy hh:mm:ss");

// The widest text the date box shows: the date of the month whose name is widest in the box's font.
QString widestDateText(const QFontMetrics& metrics)
{
    QString widest;
    for (int month = 1; month <= 12; ++month) {
        const QString text = formatDateTime(QDateTime(QDate(2000, month, 28), QTime(8, 8, 8)), DateFormat);
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
            widest = text;
    }
    return widest;
}

// The width a value box needs for the text in its own (bold) font: the text, the frame and two
// pixels each side.
int widthToHold(const QLineEdit* box, const QString& text)
{
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    return box->fontMetrics().horizontalAdvance(text) + 2 * frame + 2 * 2;
}

// Where a caption's text ends, as its font draws it.
int captionTextRight(const QLabel* caption)
{
    return caption->x() + caption->fontMetrics().horizontalAdvance(caption->text());
}

} // namespace

// The value boxes end inside the card's orange edge, as far in as the captions begin on its left.
// A box that its bold font makes wider than the twips give grows to the left; where it would then
// reach its caption, the card, the footer band and the window grow to the right by what is missing.
void frmTerminalBalance::keepValuesInsideCard(const QString& widestDate)
{
    const int inset = Label3->x() - Picture1->x();
    const int captionGap = 6;
    const int dateWidth = std::max(txtDate->width(), widthToHold(txtDate, widestDate));
    const int balanceWidth = txtTerminalBalance->width();
    int right = Picture1->geometry().right() + 1 - inset;
    const int missing = std::max(captionTextRight(Label2) + captionGap - (right - dateWidth),
                                 txtTerminalBalance->x() - (right - balanceWidth));
    if (missing > 0) {
        setFixedSize(width() + missing, height());
        Picture1->resize(Picture1->width() + missing, Picture1->height());
        lblcopy->resize(width(), lblcopy->height());
        right += missing;
    }
    txtDate->setGeometry(right - dateWidth, txtDate->y(), dateWidth, txtDate->height());
    txtTerminalBalance->setGeometry(right - balanceWidth, txtTerminalBalance->y(), balanceWidth,
                                    txtTerminalBalance->height());
}

frmTerminalBalance::frmTerminalBalance(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , Picture1(new QLabel(this))
    , Label1(new QLabel(QStringLiteral("Saldo Deposit Sekarang"), this))
    , Label2(new QLabel(QStringLiteral("Waktu sekarang"), this))
    , Label3(new QLabel(this))
    , txtDate(new QLineEdit(this))
    , txtTerminalBalance(new QLineEdit(this))
    , lblcopy(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Kavra Client-Saldo Deposit"));
    setFixedSize(twipsToPixels(4665), twipsToPixels(3015));
    placeTwips(Picture1, 240, 240, 4185, 1785);
    placeTwips(Label3, 360, 720, 4000, 255);
    placeTwips(Label2, 360, 1080, 1500, 255);
    placeTwips(txtDate, 1920, 1080, 2500, 285);
    placeTwips(Label1, 360, 1440, 1500, 500);
    Label1->setWordWrap(true);
    placeTwips(txtTerminalBalance, 1920, 1560, 2500, 285);
    for (QLabel* label : {Label1, Label2, Label3})
        label->setStyleSheet(QStringLiteral("color: rgb(0,0,128); background: transparent;"));
    QFont bold = txtDate->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    for (QLineEdit* box : {txtDate, txtTerminalBalance}) {
        box->setReadOnly(true);
        box->setFont(bold);
    }
    txtTerminalBalance->setAlignment(Qt::AlignRight);
    lblcopy->setAlignment(Qt::AlignRight);
    keepFooterOffBorder(lblcopy);
    lblcopy->setEnabled(false);
    lblcopy->setAutoFillBackground(true);
    lblcopy->setStyleSheet(QStringLiteral("background: rgb(224,224,224);"));
    placeTwips(lblcopy, 0, 2760, 4665, 255);
    keepValuesInsideCard(widestDateText(txtDate->fontMetrics()));
    Picture1->setPixmap(ShellArtwork::balancePicture(Picture1->size()));
    loadWindow();
}

void frmTerminalBalance::loadWindow()
{
    try {
        lblcopy->setText(getFooterText());
        setShellBackground(this);
        Label3->setText(QStringLiteral("TerminalID : ") + readClientValue(QStringLiteral("TerminalID"), QStringLiteral("TID")));
        txtDate->setText(formatDateTime(Clock::currentDateTime(), DateFormat));
        const double balance = numericValue(DepositBalance::instance().terminalBalance);
        txtTerminalBalance->setText(formatNumber(balance, QStringLiteral("##,##0")) + QStringLiteral(" Rp."));
        m_loaded = true;
    } catch (const KavraError& error) {
        reportError(error, ErrorNotice::Standard);
        m_loaded = false;
    }
}

void frmTerminalBalance::showModal(QWidget* owner)
{
    frmTerminalBalance window(owner);
    if (window.loaded())
        window.exec();
    if (owner)
        owner->setEnabled(true);
}
