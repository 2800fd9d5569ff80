/*
 * Builds the fixed-size window that shows the progress of the update download. The constructor
 * does all the work here: it creates two group frames, a progress bar, captions and a footer,
 * places them in twips and sets the background last. Nothing here moves the bar beyond zero, so
 * its maximum and later values come through the public ProgressBar1.
 */
#include "shell/frmprogressBar.h"

#include "controls/ControlUnits.h"
#include "core/WindowHelpers.h"
#include "shell/ShellWindows.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>

// Members are initialised in the order the header declares them, so each frame has to stay
// declared ahead of the children that take it as parent.
frmprogressBar::frmprogressBar(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , frameTop(new QGroupBox(this))
    , Label3(new QLabel(QStringLiteral("setupkavra.exe"), frameTop))
    , frameDownload(new QGroupBox(QStringLiteral("Download file"), this))
    , ProgressBar1(new QProgressBar(frameDownload))
    , Label1(new QLabel(QStringLiteral("mohon menunggu selama"), frameDownload))
    , Label2(new QLabel(QStringLiteral("proses download update..."), frameDownload))
    , lblcopy(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Update Kavra Client"));
    setFixedSize(twipsToPixels(6405), twipsToPixels(3360));
    placeTwips(frameTop, 120, 0, 6015, 1095);
    placeTwips(Label3, 240, 360, 3600, 375);
    // Children of a frame are placed relative to it: the lower caption ends at 1125 + 285 = 1410,
    // inside this frame's height of 1575.
    placeTwips(frameDownload, 120, 1200, 6015, 1575);
    placeTwips(ProgressBar1, 360, 360, 5295, 375);
    ProgressBar1->setMinimum(0);
    ProgressBar1->setValue(0);
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    for (QLabel* label : {Label1, Label2}) {
        label->setFont(bold);
        label->setStyleSheet(QStringLiteral("color: palette(highlighted-text);"));
    }
    // One line each, under the bar: side by side the two bold captions do not fit the frame.
    placeTwips(Label1, 360, 840, 5295, 285);
    placeTwips(Label2, 360, 1125, 5295, 285);
    lblcopy->setAutoFillBackground(true);
    lblcopy->setStyleSheet(QStringLiteral("background: rgb(224,224,224);"));
    // 3080 + 280 = 3360, the window height, so the footer closes flush with the bottom edge.
    placeTwips(lblcopy, 0, 3080, 6405, 280);
    lblcopy->setText(getFooterText());
    keepFooterOffBorder(lblcopy);
    setShellBackground(this, {frameTop, frameDownload});
}
