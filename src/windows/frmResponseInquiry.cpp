/*
 * Shows the answer to a bill inquiry with the amount to pay and a countdown. showInquiry() makes a
 * window or reuses the one kept for batch runs, prepare() sets its text and amount controls after
 * load() has run, and exec() shows it, which runs activate() once. Timer1 counts down and accepts
 * the window after zero; Timer2 starts or stops Timer1 by the Start and Stop buttons. load() reads
 * the amount from GatewayExchange, and Lanjut or the end of the countdown writes it back there.
 */
#include "windows/frmResponseInquiry.h"

#include "core/AppMessages.h"
#include "core/ClientRegistry.h"
#include "controls/ControlUnits.h"
#include "core/GatewayExchange.h"
#include "core/KavraError.h"
#include "gateway/MultiBillInquiry.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "core/TextNumbers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

QRect twipRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

bool isProduct(const QString& code, std::initializer_list<const char*> codes)
{
    for (const char* candidate : codes) {
        if (code == QLatin1String(candidate))
            return true;
    }
    return false;
}

bool isAdr()
{
    return GatewayExchange::instance().productCode == QLatin1String("ADR");
}

const QString kTitle = QStringLiteral("Response Inquiry ( Cek Tagihan )");

// The window a batch run shows for every answered customer.
struct RunShowings
{
    // Runs begun and not yet ended; the window is deleted only when the last one ends.
    int runs = 0;
    // Becomes null when the window is destroyed together with its owner, so a later showing does
    // not use a dead pointer.
    QPointer<frmResponseInquiry> window;
};

RunShowings& runShowings()
{
    static RunShowings showings;
    return showings;
}

// Setting a style sheet polishes the control again, even with the same sheet.
void setStyleSheetOf(QWidget* widget, const QString& sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

// Shift+Insert pastes and Ctrl+Insert copies, so Insert counts with either modifier.
bool isCopyOrPasteKey(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods = key->modifiers();
    if (key->key() == Qt::Key_Insert && (mods & (Qt::ShiftModifier | Qt::ControlModifier)))
        return true;
    return (mods & Qt::ControlModifier) && (key->key() == Qt::Key_V || key->key() == Qt::Key_C || key->key() == Qt::Key_X);
}

} // namespace

frmResponseInquiry::frmResponseInquiry(ResponseInquiryOpener opener, QWidget* owner)
    : QDialog(owner)
    , m_opener(std::move(opener))
{
    buildControls();
    // load() writes to the controls, so they are built first. Trapped, a failure to load is shown
    // in a box and the window is still made.
    runTrapped("Load", [this] { load(); });
}

frmResponseInquiry::~frmResponseInquiry() = default;

int frmResponseInquiry::mainErrnumber() const
{
    // A link that is not installed reads as 0, which load() and activate() take as no error.
    return m_opener.mainErrnumber ? m_opener.mainErrnumber() : 0;
}

void frmResponseInquiry::setMainStatusBatalInq(bool value) const
{
    if (m_opener.setMainStatusBatalInq)
        m_opener.setMainStatusBatalInq(value);
}

void frmResponseInquiry::buildControls()
{
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The inner area reaches below the captions under the two buttons (4320 + 255 twips), which
    // the design's 4860 twips less caption and borders cut off.
    setFixedSize(twipsToPixels(6405), twipsToPixels(4320 + 255 + 120));
    setStyleSheet(QStringLiteral("frmResponseInquiry, QGroupBox { background-color: rgb(50,140,150); }"));

    txtResponseInquiry = new QPlainTextEdit(this);
    txtResponseInquiry->setGeometry(twipRect(120, 120, 6135, 2535));
    txtResponseInquiry->setFont(QFont(QStringLiteral("Courier New"), 9));
    // With the menu off and the copy, cut and paste keys dropped in eventFilter(), neither of
    // these ways moves text in or out of the box.
    txtResponseInquiry->setContextMenuPolicy(Qt::NoContextMenu);
    txtResponseInquiry->installEventFilter(this);

    ChkNilaiPembayaran = new QCheckBox(QStringLiteral("Nilai Pembayaran"), this);
    ChkNilaiPembayaran->setGeometry(twipRect(120, 2760, 2055, 255));
    ChkNilaiPembayaran->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    lblRp = new QLabel(QStringLiteral(": Rp."), this);
    lblRp->setGeometry(twipRect(2280, 2760, 495, 255));
    lblRp->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    lblRp->setEnabled(false);
    txtNilaiPembayaran = new QLineEdit(this);
    txtNilaiPembayaran->setGeometry(twipRect(2880, 2760, 3375, 390));
    txtNilaiPembayaran->setAlignment(Qt::AlignRight);
    txtNilaiPembayaran->setFont(QFont(QStringLiteral("NI7SEG"), 14, QFont::Bold));
    txtNilaiPembayaran->setStyleSheet(QStringLiteral("color: yellow; background-color: black;"));
    // Matches the unticked check box. toggled comes only on a change, so applyCheckBoxRule() does
    // not run for the state the window starts in.
    txtNilaiPembayaran->setEnabled(false);
    txtNilaiPembayaran->installEventFilter(this);

    counterFrame = new QGroupBox(QStringLiteral("Counter"), this);
    counterFrame->setGeometry(twipRect(120, 3360, 3975, 1095));
    counterFrame->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    OptStartCounter = new QRadioButton(QStringLiteral("Start"), counterFrame);
    OptStartCounter->setGeometry(twipRect(360, 360, 855, 495));
    OptStartCounter->setChecked(true);
    OptStopCounter = new QRadioButton(QStringLiteral("Stop"), counterFrame);
    OptStopCounter->setGeometry(twipRect(1200, 360, 855, 495));
    txtCounter = new QLineEdit(counterFrame);
    txtCounter->setGeometry(twipRect(2760, 360, 855, 495));
    txtCounter->setAlignment(Qt::AlignRight);
    txtCounter->setFont(QFont(QStringLiteral("NI7SEG"), 20, QFont::Bold));
    txtCounter->setStyleSheet(QStringLiteral("color: yellow; background-color: black;"));
    txtCounter->setReadOnly(true);

    MyButtonDefSkin = PictureBox::installDefaultSkin(this);
    cmdLanjut = new MyButton(this, QStringLiteral("cmdLanjut"));
    cmdLanjut->setText(QStringLiteral("Lanjut"));
    cmdLanjut->setGeometry(twipRect(4320, 3480, 855, 855));
    cmdBatal = new MyButton(this, QStringLiteral("cmdBatal"));
    cmdBatal->setText(QStringLiteral("Batal"));
    cmdBatal->setGeometry(twipRect(5400, 3480, 855, 855));
    for (MyButton* button : {cmdLanjut, cmdBatal}) {
        button->setFontName(QStringLiteral("MS Sans Serif"));
        button->setFontSize(8.25);
    }
    // Each caption spans its button and is centred under it: the design's narrower labels cut
    // the words in the fonts here.
    Label1 = new QLabel(QStringLiteral("Lanjut"), this);
    Label1->setGeometry(twipRect(4320, 4320, 855, 255));
    Label2 = new QLabel(QStringLiteral("Batal"), this);
    Label2->setGeometry(twipRect(5400, 4320, 855, 255));
    for (QLabel* label : {Label1, Label2}) {
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
        label->setStyleSheet(QStringLiteral("color: darkblue; background: transparent;"));
    }

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    Timer2 = new QTimer(this);
    Timer2->setInterval(500);
    // Timer2 runs from the start and looks at the radio buttons twice a second; Timer1 waits for
    // load().
    Timer2->start();

    connect(ChkNilaiPembayaran, &QCheckBox::toggled, this, [this] { applyCheckBoxRule(); });
    connect(cmdLanjut, &MyButton::Click, this, [this] { cmdLanjut_Click(); });
    connect(cmdBatal, &MyButton::Click, this, [this] { cmdBatal_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    // Closed any other way: no result changes.
    connect(this, &QDialog::finished, this, [this] { unload(); });
}

// Runs one step of the window and turns an exception into a message box, because Qt does not
// support exceptions that leave a slot. What the step changed before it threw stays changed.
void frmResponseInquiry::runTrapped(const char* step, const std::function<void()>& body)
{
    try {
        body();
    } catch (const KavraError& error) {
        showInformation(error.description());
    } catch (const std::exception& error) {
        showInformation(QString::fromUtf8(error.what()));
    }
    Q_UNUSED(step);
}

void frmResponseInquiry::load()
{
    const ScreenResiSeconds screenResi = readScreenResiSeconds();
    // The notice comes before Timer1 starts, so the time spent reading it is not taken from the
    // countdown.
    if (!screenResi.notice.isEmpty())
        showInformation(screenResi.notice);
    m_countdown = screenResi.seconds;
    txtCounter->setText(QString::number(m_countdown));
    Timer1->start();
    // The text carries group marks, which setAmountFromCountdownText() removes again before it
    // reads the number.
    txtNilaiPembayaran->setText(formatNumber(GatewayExchange::instance().amountToPay, QStringLiteral("##,##0")));
    if (mainErrnumber() != 0)
        setLanjutEnabled(false);
}

void frmResponseInquiry::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event can come more than once per showing. The flag lets activate() run for the first
    // only, and reload() clears it for the next showing.
    if (!m_activated) {
        m_activated = true;
        runTrapped("Activate", [this] { activate(); });
    }
}

// Runs after prepare(). The products that return early keep the state prepare() gave the amount
// controls; for the others, with no error number set, the check box and the amount become editable
// here.
void frmResponseInquiry::activate()
{
    if (mainErrnumber() != 0)
        return;
    const QString& product = GatewayExchange::instance().productCode;
    MultiBillInquiry& multi = MultiBillInquiry::instance();
    if (isProduct(product, {"PLN", "TEL", "PGN", "DEV"}) || (product == QLatin1String("ADR") && multi.adrPaymentMode == 2)) {
        // The mode counts for one showing: an ADR window opened later, with no new mode set, goes
        // on to setLanjutEnabled(true).
        multi.adrPaymentMode = 0;
        return;
    }
    setLanjutEnabled(true);
}

void frmResponseInquiry::setLanjutEnabled(bool enabled)
{
    runTrapped("setLanjutEnabled", [&] {
        ChkNilaiPembayaran->setEnabled(enabled);
        cmdLanjut->setEnabled(enabled);
        Label1->setEnabled(enabled);
        txtNilaiPembayaran->setReadOnly(!enabled);
    });
}

void frmResponseInquiry::applyCheckBoxRule()
{
    const bool ticked = ChkNilaiPembayaran->isChecked();
    lblRp->setEnabled(ticked);
    setStyleSheetOf(ChkNilaiPembayaran, ticked ? QString() : QStringLiteral("color: red;"));
    // Enabled and read-only are separate states: a ticked box can still stand beside an amount
    // that prepare() made read-only.
    txtNilaiPembayaran->setEnabled(ticked);
}

bool frmResponseInquiry::filterAmountKey(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        cmdLanjut->setFocus();
        return true;
    }
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Backspace;
}

bool frmResponseInquiry::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are filtered. In the cases below, returning true drops the key before the
    // control sees it, and false lets it through.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == txtResponseInquiry)
        return isCopyOrPasteKey(key);
    if (watched == txtNilaiPembayaran) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            amountKeyEnter();
            // Enter is used up here, so it does not travel on to QDialog's own handling of that
            // key.
            return true;
        }
        // Digits, Backspace and the Left and Right arrows pass. Everything else is dropped,
        // including letters, Delete, and a digit pressed with Ctrl.
        const bool passes = (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9 && !(key->modifiers() & Qt::ControlModifier))
            || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right;
        return !passes;
    }
    return QDialog::eventFilter(watched, event);
}

void frmResponseInquiry::amountKeyEnter()
{
    try {
        if (txtNilaiPembayaran->text().isEmpty()) {
            showInformation(QStringLiteral("Nilai Pembayaran tidak boleh kosong, silahkan masukkan Nilai Pembayaran"));
            txtNilaiPembayaran->setFocus();
            return;
        }
        // If the text is not a number the conversion throws before setText(), so both the text and
        // the focus stay where they are.
        txtNilaiPembayaran->setText(formatNumber(convertToDouble(txtNilaiPembayaran->text()), QStringLiteral("###,##0")));
        cmdLanjut->setFocus();
    } catch (const std::exception&) {
        // The value's own keys ignore their failures.
    }
}

void frmResponseInquiry::cmdLanjut_Click()
{
    runTrapped("cmdLanjut_Click", [this] {
        GatewayExchange& exchange = GatewayExchange::instance();
        // The amount is written before the question is asked, so Cancel leaves the new value in
        // the exchange. A text that is not a number throws here, and the window stays open with
        // the old amount.
        exchange.amountToPay = convertToDouble(txtNilaiPembayaran->text());
        // For ADR an entry of 50000 with a fee of 2500 is asked and stored as 52500. Each click
        // starts again from the text, so a click after Cancel does not add the fee twice.
        if (isAdr())
            exchange.amountToPay += exchange.adminFee;
        const QString question = QStringLiteral("Nilai Pembayaran :Rp. ")
            + formatNumber(exchange.amountToPay, QStringLiteral("##,##0")) + QStringLiteral(",- ");
        if (showMessage(question, DialogIcon::Question, DialogButtons::OkCancel) != DialogAnswer::Ok)
            return;
        txtNilaiPembayaran->clear();
        setMainStatusBatalInq(false);
        Timer1->stop();
        accept();
    });
}

void frmResponseInquiry::cmdBatal_Click()
{
    runTrapped("cmdBatal_Click", [this] {
        setMainStatusBatalInq(true);
        // This window only ever sets the collective window's flag to true; Lanjut and the end of
        // the countdown reset the main window's flag alone.
        if (m_opener.setKolektifStatusBatalInq)
            m_opener.setKolektifStatusBatalInq(true);
        Timer1->stop();
        reject();
    });
}

void frmResponseInquiry::Timer1_Timer()
{
    runTrapped("Timer1_Timer", [this] {
        // From 3, the first three ticks show 2, 1 and 0 and the fourth accepts, so the window
        // stays about one second longer than the number it starts with.
        if (m_countdown > 0) {
            --m_countdown;
            txtCounter->setText(QString::number(m_countdown));
            return;
        }
        // The end of the countdown takes the amount as it stands, without the question that Lanjut
        // asks.
        setAmountFromCountdownText();
        setMainStatusBatalInq(false);
        Timer1->stop();
        accept();
    });
}

// The value text without its group marks ("." when it has one, else ","), read as a number.
void frmResponseInquiry::setAmountFromCountdownText()
{
    QString text = txtNilaiPembayaran->text();
    // Both "1.500.000" and "1,500,000" become 1500000.
    text.remove(text.contains(QLatin1Char('.')) ? QLatin1Char('.') : QLatin1Char(','));
    GatewayExchange& exchange = GatewayExchange::instance();
    exchange.amountToPay = numericValue(text.trimmed());
    // The fee is added as in cmdLanjut_Click(), so both ways of accepting store the same kind of
    // total.
    if (isAdr())
        exchange.amountToPay += exchange.adminFee;
}

void frmResponseInquiry::Timer2_Timer()
{
    if (OptStartCounter->isChecked()) {
        OptStopCounter->setChecked(false);
        // An accepted or hidden window does not start counting again. After Stop, the countdown
        // goes on from the number it had reached, since load() is not called here.
        if (!Timer1->isActive() && result() == 0 && isVisible())
            Timer1->start();
    } else if (OptStopCounter->isChecked()) {
        OptStartCounter->setChecked(false);
        Timer1->stop();
    }
}

// Runs on QDialog's finished signal, so after Lanjut, Batal, the countdown and the close button
// alike.
void frmResponseInquiry::unload()
{
    // A run's window lives on hidden after it closes, so its timers have to be stopped here and
    // not left to the destructor.
    Timer1->stop();
    Timer2->stop();
    // The run's window is prepared again before it shows again: its value controls stay as they are.
    if (runShowings().window == this)
        return;
    ChkNilaiPembayaran->setChecked(false);
    ChkNilaiPembayaran->setEnabled(true);
    txtNilaiPembayaran->setReadOnly(false);
}

// Must follow load(), which fills in the amount that Emptied clears.
void frmResponseInquiry::prepare(const QString& text, PaymentValue value, const QString& caption)
{
    if (!caption.isEmpty())
        setWindowTitle(caption);
    txtResponseInquiry->setPlainText(text);
    // Ticking an unticked box enables the amount through applyCheckBoxRule(). The two lines after
    // it then decide whether the operator may change the tick or the value.
    ChkNilaiPembayaran->setChecked(true);
    ChkNilaiPembayaran->setEnabled(value == PaymentValue::Editable);
    txtNilaiPembayaran->setReadOnly(value != PaymentValue::Editable);
    if (value == PaymentValue::Emptied)
        txtNilaiPembayaran->clear();
}

void frmResponseInquiry::showInquiry(const QString& text, const ResponseInquiryOpener& opener, QWidget* owner,
    PaymentValue value, const QString& caption)
{
    RunShowings& run = runShowings();
    // Outside a run, or while the run's window is already on the screen, a local window serves
    // this one showing and is destroyed when exec() returns.
    if (run.runs == 0 || (run.window && run.window->isVisible())) {
        frmResponseInquiry window(opener, owner);
        window.prepare(text, value, caption);
        window.exec();
        return;
    }
    // The kept window is reused only for the same owner; for another one it is deleted and made
    // anew with that owner as parent.
    if (run.window && run.window->parentWidget() == owner) {
        // Set before reload(), because load() reads the error number through the opener.
        run.window->m_opener = opener;
        run.window->reload();
    } else {
        delete run.window.data();
        run.window = new frmResponseInquiry(opener, owner);
    }
    run.window->prepare(text, value, caption);
    // The result of exec() is not passed on: the opener learns the outcome from the status flags
    // and the amount in the exchange.
    run.window->exec();
}

void frmResponseInquiry::beginRunShowings()
{
    // Each call needs one endRunShowings(), or the kept window outlives its run.
    ++runShowings().runs;
}

void frmResponseInquiry::endRunShowings()
{
    RunShowings& run = runShowings();
    // With two runs open, the first end goes from 2 to 1 and keeps the window, and the second goes
    // to 0 and deletes it. A call with no run open does nothing.
    if (run.runs > 0 && --run.runs == 0)
        delete run.window.data();
}

// Every control back as the window was made (nothing focused, the counter running), then loaded as
// a new window is. The value, its check box and label are set by prepare(), which follows (the box
// ticked, the value's state by the rule a tick applies): setting them back first would only restyle
// them twice per showing.
void frmResponseInquiry::reload()
{
    setWindowTitle(kTitle);
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    // prepare() gives the text box its new text, from the top.
    txtResponseInquiry->verticalScrollBar()->setValue(0);
    txtResponseInquiry->horizontalScrollBar()->setValue(0);
    OptStartCounter->setChecked(true);
    // Enabled before load(), which disables Lanjut again when the main window has an error number.
    cmdLanjut->setEnabled(true);
    Label1->setEnabled(true);
    // An earlier accept() left a result other than 0, which would keep Timer2 from restarting the
    // countdown after a Stop.
    setResult(0);
    // unload() stopped this timer when the last showing closed.
    Timer2->start();
    m_activated = false;
    runTrapped("Load", [this] { load(); });
}
