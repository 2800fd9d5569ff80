/*
 * Runs a small modal dialog that edits two one-character waiting times kept in the client settings
 * under one subkey. The constructor sizes the window, creates the controls and then loads the
 * stored values, each step relying on the one before. Typed keys pass through an event filter and
 * changed text through a length guard, and the buttons then store the texts, store the defaults or
 * close. One of the two boxes is hidden but still takes part in loading, checking and saving.
 */
#include "shell/frmPengaturanWaktuTrx.h"

#include "core/AppMessages.h"
#include "controls/ControlUnits.h"
#include "core/ClientRegistry.h"
#include "core/ErrorLog.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "shell/ShellWindows.h"
#include "core/WindowHelpers.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

constexpr int windowWidthTwips = 5685;
constexpr int windowHeightTwips = 3090;

// Positions and widths are given in twips and converted here. The parent owns the new widget, so
// callers never delete it.
QLabel* makeLabel(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(285));
    return label;
}

QComboBox* makeCombo(QWidget* parent, int left, int top)
{
    auto* box = new QComboBox(parent);
    // Editable, so a value outside the list can be shown; NoInsert keeps typed text from being
    // added to the list.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(615), twipsToPixels(315));
    return box;
}

MyButton* makeButton(QWidget* parent, const QString& name, const QString& text, int left, int top)
{
    auto* button = new MyButton(parent, name);
    button->setText(text);
    button->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(1215), twipsToPixels(495));
    return button;
}

} // namespace

frmPengaturanWaktuTrx::frmPengaturanWaktuTrx(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Pengaturan Waktu Transaksi"));
    // Must come before createControls and Form_Load, which read width(). The constants give the
    // outer size, so pixels are taken off: at 15 twips to the pixel, 379 by 206 becomes 373 by
    // 177.
    setFixedSize(twipsToPixels(windowWidthTwips) - 6, twipsToPixels(windowHeightTwips) - 29);
    createControls();
    Form_Load();
}

void frmPengaturanWaktuTrx::showModal(QWidget* parent)
{
    frmPengaturanWaktuTrx window(parent);
    window.exec();
}

void frmPengaturanWaktuTrx::createControls()
{
    Label2 = makeLabel(this, QStringLiteral("Atur Jeda Waktu Cek Info Tagihan"), 240, 120, 3500);
    cboWaktuCekInfoTagihan = makeCombo(this, 3840, 120);
    Label1 = makeLabel(this, QStringLiteral("Detik"), 4920, 120, 600);
    // An explicit hide keeps these three hidden when the dialog itself is shown.
    for (QWidget* hidden : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(cboWaktuCekInfoTagihan),
                            static_cast<QWidget*>(Label1)})
        hidden->setVisible(false);

    Label3 = makeLabel(this, QStringLiteral("Atur Jeda Waktu Info Tagihan"), 240, 480, 3400);
    cboWaktuScreenResi = makeCombo(this, 3720, 480);
    Label4 = makeLabel(this, QStringLiteral("Detik"), 4920, 480, 600);

    PictureBox::installDefaultSkin(this);
    cmdSetBaru = makeButton(this, QStringLiteral("cmdSetBaru"), QStringLiteral("Set Baru"), 360, 1800);
    cmdDefault = makeButton(this, QStringLiteral("cmdDefault"), QStringLiteral("Default"), 1800, 1800);
    cmdBatal = makeButton(this, QStringLiteral("cmdBatal"), QStringLiteral("Tutup"), 3240, 1800);

    Line1 = orangeLine(this, 0, 120, windowWidthTwips, 120, 4);
    Line2 = orangeLine(this, 0, 1200, windowWidthTwips, 1200, 4);
    Line3 = orangeLine(this, 0, 2760, windowWidthTwips, 2760, 4);
    Line3->hide(); // below the window's inner area: it never shows
    for (QFrame* line : {Line1, Line2, Line3})
        line->resize(width(), line->height());

    footerBand = new QFrame(this);
    footerBand->setStyleSheet(QStringLiteral("background-color: black;"));
    // Created after the band, so it is stacked above it.
    lblCopy = new QLabel(this);
    lblCopy->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCopy->setStyleSheet(QStringLiteral("color: rgb(0,255,0); background: transparent;"));
    QFont bold = lblCopy->font();
    bold.setBold(true);
    lblCopy->setFont(bold);

    for (QComboBox* box : {cboWaktuScreenResi, cboWaktuCekInfoTagihan}) {
        // The combo box holds the focus and hands typed keys to its line edit itself.
        box->installEventFilter(this);
        // Connected before Form_Load runs, so stored texts are cut to one character too.
        connect(box, &QComboBox::editTextChanged, this, [this, box] { guardOneCharacter(box); });
    }
    connect(cmdSetBaru, &MyButton::Click, this, &frmPengaturanWaktuTrx::cmdSetBaru_Click);
    connect(cmdDefault, &MyButton::Click, this, &frmPengaturanWaktuTrx::cmdDefault_Click);
    connect(cmdBatal, &MyButton::Click, this, &frmPengaturanWaktuTrx::cmdBatal_Click);
}

void frmPengaturanWaktuTrx::Form_Load()
{
    // A read that throws skips the rest of the block, leaving the boxes unfilled and the footer
    // unplaced, but the dialog is still constructed.
    try {
        const QString screenResi = readClientValue(TimingSubkey, ScreenResiValue);
        const QString cekInfoTagihan = readClientValue(TimingSubkey, CekInfoTagihanValue);
        // Filling an empty combo box selects its first item and puts 1 in the edit field, so the
        // stored text has to be set afterwards. It need not be in the list: a stored 7 is shown as
        // 7.
        cboWaktuScreenResi->addItems({"1", "2", "3", "4", "5"});
        cboWaktuCekInfoTagihan->setEditText(cekInfoTagihan.isEmpty() ? DefaultCekInfoTagihan : cekInfoTagihan);
        cboWaktuScreenResi->setEditText(screenResi.isEmpty() ? DefaultScreenResi : screenResi);
        placeFooter();
    } catch (const std::exception& error) {
        showError(error);
    }
}

// Measured from the window's outer size, as the margins are: from the inner height the band
// would lie across the buttons.
void frmPengaturanWaktuTrx::placeFooter()
{
    const int top = twipsToPixels(windowHeightTwips - getFooterBottomMargin());
    const int left = twipsToPixels(windowWidthTwips - getFooterRightMargin());
    footerBand->setGeometry(0, top, width(), twipsToPixels(285));
    lblCopy->setText(getFooterText());
    // Right-aligned from its design place; it grows to the left when the caption is wider.
    const int right = width() - twipsToPixels(120);
    // With left 200 and right 365, a 100-pixel caption keeps 200 as its edge, a 250-pixel one
    // starts at 115, and a 400-pixel one is held at 0.
    const int textLeft = right - lblCopy->fontMetrics().horizontalAdvance(lblCopy->text());
    lblCopy->setGeometry(std::max(0, std::min(left, textLeft)), top, right - std::max(0, std::min(left, textLeft)),
                         twipsToPixels(285));
}

void frmPengaturanWaktuTrx::Form_Activate()
{
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(50, 140, 150));
    setPalette(background);
    setAutoFillBackground(true);
}

void frmPengaturanWaktuTrx::changeEvent(QEvent* event)
{
    // This event arrives on both gaining and losing activation. The palette set in Form_Activate
    // raises a change event of another type, so there is no loop.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    QDialog::changeEvent(event);
}

// setEditText emits editTextChanged and so re-enters this method; the second pass sees one
// character and stops. A pasted 12 becomes 1. Empty text is left for the button handlers to
// reject.
void frmPengaturanWaktuTrx::guardOneCharacter(QComboBox* box)
{
    const QString text = box->currentText();
    if (text.size() >= 2)
        box->setEditText(text.left(1));
}

bool frmPengaturanWaktuTrx::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        if (watched == cboWaktuScreenResi)
            return filterKeyPress(event, QLatin1Char('0'));
        if (watched == cboWaktuCekInfoTagihan)
            return filterKeyPress(event, QLatin1Char('1'));
    }
    return QDialog::eventFilter(watched, event);
}

// Keys that type a character: Enter goes on to "Set Baru", digits from lowestDigit to 9 are
// typed, every other character (Backspace included) is swallowed. Keys that type nothing
// (Delete, arrows, Home, End) keep their editing role.
bool frmPengaturanWaktuTrx::filterKeyPress(QEvent* event, QChar lowestDigit)
{
    const auto* key = static_cast<QKeyEvent*>(event);
    // Returning true also keeps Enter from the dialog's default-button handling.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        cmdSetBaru->setFocus();
        return true;
    }
    if (key->key() == Qt::Key_Backspace)
        return true;
    const QString typed = key->text();
    // False lets the key through. Delete can carry 0x7F as its text, so testing for empty text
    // alone would swallow it.
    if (typed.isEmpty() || typed.at(0) == QChar(0x7F))
        return false;
    const QChar c = typed.at(0);
    // Inverted on return because true means swallow: with lowest digit 1, a 5 passes while a 0 is
    // stopped.
    const bool accepted = typed.size() == 1 && c >= lowestDigit && c <= QLatin1Char('9');
    return !accepted;
}

void frmPengaturanWaktuTrx::cmdSetBaru_Click()
{
    try {
        // Both checks come before the first write, so an empty box leaves both stored values
        // unchanged.
        if (cboWaktuCekInfoTagihan->currentText().isEmpty()) {
            showInformation(QStringLiteral("Jeda Waktu Inquiry tidak boleh kosong, silahkan pilih jumlah waktu!"));
            cboWaktuCekInfoTagihan->setFocus();
            return;
        }
        if (cboWaktuScreenResi->currentText().isEmpty()) {
            showInformation(QStringLiteral("Jeda Waktu Screen Resi tidak boleh kosong, silahkan pilih Waktu Screen Resi!"));
            cboWaktuScreenResi->setFocus();
            return;
        }
        writeClientValue(TimingSubkey, ScreenResiValue, cboWaktuScreenResi->currentText());
        writeClientValue(TimingSubkey, CekInfoTagihanValue, cboWaktuCekInfoTagihan->currentText());
    } catch (const std::exception& error) {
        showError(error);
    }
}

// Writes the constants without reading the boxes, so an empty box does not block it.
void frmPengaturanWaktuTrx::cmdDefault_Click()
{
    try {
        writeClientValue(TimingSubkey, ScreenResiValue, DefaultScreenResi);
        writeClientValue(TimingSubkey, CekInfoTagihanValue, DefaultCekInfoTagihan);
    } catch (const std::exception& error) {
        showError(error);
    }
}

// Closes only when both boxes hold text. Nothing is stored here, so changes not saved with Set
// Baru are dropped.
void frmPengaturanWaktuTrx::cmdBatal_Click()
{
    if (cboWaktuCekInfoTagihan->currentText().isEmpty()) {
        showInformation(QStringLiteral("Jeda waktu Cek Info Tagihan tidak boleh kosong, silahkan pilih Jeda Waktu Cek Info Tagihan"));
        return;
    }
    if (!cboWaktuScreenResi->currentText().isEmpty()) {
        close();
        return;
    }
    showInformation(QStringLiteral("Jeda waktu Screen Resi tidak boleh kosong, silahkan Jeda waktu Screen Resi"));
    cboWaktuScreenResi->setFocus();
}

void frmPengaturanWaktuTrx::showError(const std::exception& error)
{
    showInformation(ErrorRecord::from(error).description);
}
