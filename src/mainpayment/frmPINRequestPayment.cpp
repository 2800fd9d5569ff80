/*
 * Builds the purchase panel, puts its widgets into their starting and cleared states, and keeps
 * the rule that one call runs at a time. The constructor creates the controls and then runs
 * Form_Load, which closes what an inquiry answer may open later. m_running ties the rest together:
 * runStarts sets it, runEnds clears it, and the cancel button, unloadPanel and closeEvent read it,
 * so the window outlives its call. The option handlers write the kind of choice into the shared
 * PrepaidTokenRecord, and key presses pass a filter before the amount and PIN boxes see them.
 */
#include "mainpayment/frmPINRequestPayment.h"

#include "core/AppMessages.h"
#include "gateway/BillProducts.h"
#include "platform/BusyPointer.h"
#include "controls/ControlUnits.h"
#include "core/GatewayExchange.h"
#include "controls/MyButton.h"
#include "platform/PasswordMask.h"
#include "controls/PictureBox.h"
#include "gateway/PlnPostpaidBill.h"
#include "core/PrepaidTokenRecord.h"
#include "mainpayment/frmKonfirmasiPrepaid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

constexpr int KeyBackspace = 8;
constexpr int KeyEnter = 13;
// Form_Load sets this width in place of the constructor's 6600 twips; the prepaid display widens
// the panel once more when amounts are offered.
constexpr int loadedWidthTwips = 9060;
constexpr int heightTwips = 4755;
const QString kPanelColour = QStringLiteral("rgb(50,140,150)");

// Positions and sizes are given in twips relative to the parent widget, and each number is
// converted by itself.
void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QLabel* makeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height = 255)
{
    auto* label = new QLabel(text, parent);
    place(label, left, top, width, height);
    return label;
}

QLabel* makeCaption(QWidget* parent, const QString& text, int left, int top, int width)
{
    QLabel* label = makeLabel(parent, text, left, top, width);
    label->setStyleSheet(QStringLiteral("font-weight: bold; color: black; background: transparent;"));
    return label;
}

// The "?" marks a value that no inquiry has filled yet; resetCustomerLabels puts the same mark
// back.
QLabel* makeValue(QWidget* parent, int top, int width)
{
    QLabel* label = makeLabel(parent, QStringLiteral("?"), 1920, top, width);
    label->setStyleSheet(QStringLiteral("color: yellow; background: black; border: 1px solid black; "
                                        "font-family: Verdana; font-size: 8.25pt;"));
    return label;
}

MyButton* makeButton(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
    int height = 375)
{
    auto* button = new MyButton(parent, name);
    button->setText(text);
    place(button, left, top, width, height);
    return button;
}

QRadioButton* makeOption(QWidget* parent, int left, int top)
{
    auto* option = new QRadioButton(parent);
    place(option, left, top, 255, 315);
    // With auto-exclusion on, Qt ignores setChecked(false) on the checked button of a group, so
    // clearDataPelanggan and clearPrepaidInquiry could not take a choice back.
    option->setAutoExclusive(false);
    return option;
}

QFrame* makeLine(QWidget* parent, int left, int top, int width)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: grey;"));
    place(line, left, top, width, 15);
    return line;
}

// Accepts the codes 48 to 57 alone, so digits of other scripts are refused.
bool isDigit(int key)
{
    return key >= '0' && key <= '9';
}

// Hands the typed character of a key press to the panel's key filter, which may swallow it. Keys
// that type no character pass untouched.
class AmountKeyFilter : public QObject
{
public:
    // The box becomes the parent of the filter and deletes it, which is why createControls can
    // drop the pointers it gets from new. The panel is held by reference; both boxes live inside
    // it.
    AmountKeyFilter(frmPINRequestPayment& panel, QWidget* box)
        : QObject(box)
        , m_panel(panel)
        , m_box(box)
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        // -1 stands for a key that types nothing, such as an arrow key, and lets it go on to the
        // box. Tab and Backtab do carry a character, so they are left out by name; otherwise the
        // filter would swallow them and the keyboard could not move the focus.
        int keyAscii = -1;
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
            keyAscii = KeyEnter;
        else if (key.key() == Qt::Key_Backspace)
            keyAscii = KeyBackspace;
        else if (!key.text().isEmpty() && key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab)
            keyAscii = key.text().at(0).unicode();
        if (keyAscii < 0)
            return false;
        const int typed = keyAscii;
        m_panel.amountKeyPress(m_box, keyAscii);
        // amountKeyPress changes keyAscii in place, so the typed code is compared separately. A
        // letter comes back as 0 and is swallowed, "5" stays 53 and reaches the box. Enter is
        // swallowed although it stays 13, because the handler has already acted on it.
        return keyAscii == 0 || typed == KeyEnter;
    }

private:
    frmPINRequestPayment& m_panel;
    QWidget* m_box;
};

// The target may be null, hidden or disabled, and the focus then stays where it is. cmdBeliToken,
// for one, is both hidden and disabled until a purchase is offered.
void focusOn(QWidget* widget)
{
    if (widget && widget->isVisible() && widget->isEnabled())
        widget->setFocus();
}

} // namespace

// createControls must run before Form_Load: the control pointers in the header have no initial
// value, and Form_Load uses them at once.
frmPINRequestPayment::frmPINRequestPayment(QWidget* parent, PrepaidPanelHost host)
    : QWidget(parent)
    , m_host(std::move(host))
{
    setObjectName(QStringLiteral("frmPINRequestPayment"));
    setWindowTitle(QStringLiteral("Kavra Client-Pembayaran Online"));
    // Qt deletes the panel after an accepted close, so closing ends the object and not just its
    // display. closeEvent decides whether a close is accepted.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    resize(twipsToPixels(6600), twipsToPixels(heightTwips));
    createControls();
    Form_Load();
}

// Blanks the PIN here as well as in closeEvent, because a panel destroyed together with its parent
// gets no close event.
frmPINRequestPayment::~frmPINRequestPayment()
{
    pinRQ.fill(QLatin1Char(' '));
    pinRQ.clear();
}

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const BillProducts& frmPINRequestPayment::products()
{
    static const BillProducts panelProducts{
        {QStringLiteral("PLN")},
        {
            {{QStringLiteral("PLN")}, DetailTable::Pln},
            {{QStringLiteral("PPLN"), QStringLiteral("DEV2")}, DetailTable::Ppln},
            {{QStringLiteral("TEL")}, DetailTable::Telkom},
            {{QStringLiteral("WOM"), QStringLiteral("DEV"), QStringLiteral("KANZ"), QStringLiteral("KSCB"),
                 QStringLiteral("BIIF"), QStringLiteral("KCBE"), QStringLiteral("CBE"), QStringLiteral("KGEF"),
                 QStringLiteral("GEF"), QStringLiteral("OTMT")},
                DetailTable::Bii},
        },
        false,
    };
    return panelProducts;
}

void frmPINRequestPayment::createControls()
{
    PictureBox::installDefaultSkin(this);
    // Outside the frame, covered by it.
    txtPINRequest = new QLineEdit(this);
    place(txtPINRequest, 1320, 1440, 1335, 285);
    txtPINRequest->setMaxLength(6);
    maskWithAsterisks(txtPINRequest);
    txtPINRequest->hide();
    lblInfo = makeLabel(this, QStringLiteral("Pastikan ID Pelanggan yang digunakan sudah benar !"), 600, 840, 2775, 615);
    lblInfo->setWordWrap(true);
    lblLabels[0] = makeLabel(this, QStringLiteral("OK"), 1200, 3360, 495);
    lblLabels[1] = makeLabel(this, QStringLiteral("Batal"), 2160, 3360, 495);
    Label6 = makeLabel(this, QStringLiteral("PIN"), 840, 1440, 495, 495);
    Label6->hide();
    Label2 = makeLabel(this, QStringLiteral("Masukan kembali PIN Transaksi"), 720, 840, 2775);
    Label2->hide();
    Label3 = makeLabel(this, QStringLiteral("untuk Inquiry pembayaran"), 720, 1080, 2535, 375);
    Label3->hide();
    Label7 = makeLabel(this, QString(), 840, 3600, 2655);
    Label7->setStyleSheet(QStringLiteral("color: white;"));
    Label5 = makeLabel(this, QString(), 1920, 4440, 2175);
    cmdBatal = makeButton(this, QStringLiteral("cmdBatal"), QStringLiteral("Batal"), 2520, 2040, 855, 1815);

    // Created after the widgets above because Qt stacks a later sibling over an earlier one; moved
    // up, the frame would no longer cover them. Controls of the visible panel take the frame as
    // their parent and use its coordinates.
    Frame2 = new QFrame(this);
    place(Frame2, 120, 0, 6135, 3975);
    Frame2->setAutoFillBackground(true);
    Shape2 = new QFrame(Frame2);
    // Reaches past the frame on all sides: from -240 to 7335 across a width of 6135, and from -120
    // to 4215 down a height of 3975. It fills the background, and as the frame's first child it
    // lies under the controls that follow.
    place(Shape2, -240, -120, 7575, 4335);
    MyButton1 = makeButton(Frame2, QStringLiteral("MyButton1"), QStringLiteral("PEMBELIAN TOKEN PRABAYAR"), 0, 0, 5055);
    // The customer's rows: caption, ":" and the value.
    const struct
    {
        QLabel** caption;
        QLabel** colon;
        QLabel** value;
        const char* text;
        int top;
        int valueWidth;
    } customerRows[] = {
        {&lblCapID, &Label10, &lblNomorMeter, "NOMOR METER", 480, 1935},
        {&lblCapIDPEL, &Label22, &lblIDPEL, "ID PELANGGAN", 840, 1935},
        {&lblCapNama, &Label24, &lblNama, "NAMA", 1200, 2895},
        {&lblCapTarifDaya, &Label25, &lblTarifDaya, "TARIF / DAYA", 1560, 2535},
    };
    // Each row holds the addresses of three member pointers, so the loop assigns the members
    // themselves. The row at 480 gets its caption at left 0, its colon at 1800 and its value at
    // 1920.
    for (const auto& customerRow : customerRows) {
        *customerRow.caption = makeCaption(Frame2, QString::fromLatin1(customerRow.text), 0, customerRow.top, 1695);
        *customerRow.colon = makeCaption(Frame2, QStringLiteral(":"), 1800, customerRow.top, 105);
        *customerRow.value = makeValue(Frame2, customerRow.top, customerRow.valueWidth);
    }
    labelPilihanPrepaid = makeButton(Frame2, QStringLiteral("labelPilihanPrepaid"),
        QStringLiteral("SILAHKAN MEMILIH NILAI PEMBELIAN"), 0, 1920, 5055);
    lblPurchase01 = makeLabel(Frame2, QStringLiteral("20000"), 960, 2400, 1575);
    lblPurchase02 = makeLabel(Frame2, QStringLiteral("450000"), 960, 2760, 1575);
    for (QLabel* amount : {lblPurchase01, lblPurchase02}) {
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amount->setStyleSheet(QStringLiteral("font-size: 12pt;"));
    }
    optPurchase01 = makeOption(Frame2, 2640, 2400);
    optPurchase02 = makeOption(Frame2, 2640, 2760);
    cboAmount = new QComboBox(Frame2);
    cboAmount->setEditable(true);
    // The default completer would extend typed digits to a listed amount, "2" to "20000" for
    // example, so it is removed and the text stays as typed.
    cboAmount->setCompleter(nullptr);
    cboAmount->addItems({"20000", "50000", "100000", "250000", "500000"});
    // The prompt is edit text and not a list item. optTokenBaru_Click empties it in the same step
    // that enables the box.
    cboAmount->setEditText(QStringLiteral("PILIH NILAI TOKEN"));
    cboAmount->setStyleSheet(QStringLiteral("font-family: Arial; font-size: 11.5pt;"));
    place(cboAmount, 0, 3120, 2535, 420);
    optTokenBaru = makeOption(Frame2, 2640, 3120);
    cmdBeliToken = makeButton(Frame2, QStringLiteral("cmdBeliToken"), QStringLiteral("Beli Token"), 3240, 2400, 1335);
    cmdOK = makeButton(Frame2, QStringLiteral("cmdOK"), QStringLiteral("Inquiry"), 3240, 2880, 1335);
    cmdOK->setToolTip(QStringLiteral("Silahkan Cek Data Pelanggan"));
    cmdClear = makeButton(Frame2, QStringLiteral("cmdClear"), QStringLiteral("Clear Data"), 3240, 3360, 1335);
    Line1 = makeLine(Frame2, 0, 435, 5055);
    Line3 = makeLine(Frame2, 0, 1860, 5055);
    Line5 = makeLine(Frame2, 0, 3060, 2535);
    Line6 = makeLine(Frame2, 0, 3600, 5055);

    connect(cmdOK, &MyButton::Click, this, &frmPINRequestPayment::cmdOK_Click);
    connect(cmdBeliToken, &MyButton::Click, this, &frmPINRequestPayment::cmdBeliToken_Click);
    connect(cmdClear, &MyButton::Click, this, &frmPINRequestPayment::cmdClear_Click);
    connect(cmdBatal, &MyButton::Click, this, &frmPINRequestPayment::cmdBatal_Click);
    // The three options choose one amount: each unchecks the others before its own handler runs.
    // They are not auto-exclusive (the panel unchecks them all), so a click on the chosen one would
    // uncheck it: it stays chosen, and as for any option chosen already, its handler does not run.
    const auto chooseOnly = [this](QRadioButton* chosen, void (frmPINRequestPayment::*handler)()) {
        // setChecked does not emit clicked, so the setChecked calls here and in the clearing
        // methods start no handler.
        connect(chosen, &QRadioButton::clicked, this, [this, chosen, handler](bool checked) {
            if (!checked) {
                chosen->setChecked(true);
                return;
            }
            for (QRadioButton* option : {optPurchase01, optPurchase02, optTokenBaru}) {
                if (option != chosen)
                    option->setChecked(false);
            }
            (this->*handler)();
        });
    };
    chooseOnly(optPurchase01, &frmPINRequestPayment::optPurchase_Click);
    chooseOnly(optPurchase02, &frmPINRequestPayment::optPurchase_Click);
    chooseOnly(optTokenBaru, &frmPINRequestPayment::optTokenBaru_Click);
    // An editable combo box is the focus proxy of its inner line edit, so key presses arrive at
    // the combo box first and can be filtered there.
    new AmountKeyFilter(*this, cboAmount);
    new AmountKeyFilter(*this, txtPINRequest);
}

// Brings the panel to its state before an inquiry: cmdOK is usable, while buying and the choice of
// an amount are closed until showPrepaidInquiry opens them.
void frmPINRequestPayment::Form_Load()
{
    hidePurchaseOptions();
    resize(twipsToPixels(loadedWidthTwips), height());
    cmdOK->setEnabled(true);
    cmdBeliToken->setEnabled(false);
    cmdBeliToken->hide();
    const QString background = QStringLiteral("background-color: ") + kPanelColour + QLatin1Char(';');
    // The type selector keeps the colour to the panel itself; a rule without a selector would
    // spread to its child widgets.
    setStyleSheet(QStringLiteral("frmPINRequestPayment { ") + background + QStringLiteral(" }"));
    Shape2->setStyleSheet(background);
    for (QRadioButton* option : {optPurchase01, optPurchase02, optTokenBaru})
        option->setStyleSheet(background);
    GatewayExchange& gateway = GatewayExchange::instance();
    // Both texts belong to a shared object, so an answer left by an earlier panel is dropped
    // before this one can use it.
    gateway.responseData.clear();
    gateway.inquiryAdditionalData.clear();
}

// The offered amounts disappear, while the amount box and its option stay in view but disabled.
// The "1" is a starting value; clearPrepaidInquiry sets the flag to "0" before a prepaid answer is
// cut.
void frmPINRequestPayment::hidePurchaseOptions()
{
    PrepaidTokenRecord::instance().purchaseOptionFlag = QStringLiteral("1");
    for (QWidget* widget : {static_cast<QWidget*>(optPurchase01), static_cast<QWidget*>(lblPurchase01),
             static_cast<QWidget*>(optPurchase02), static_cast<QWidget*>(lblPurchase02)})
        widget->hide();
    cboAmount->setEnabled(false);
    optTokenBaru->setEnabled(false);
}

// Leaves the customer values blank, not "?", and takes back what an inquiry opened: the buy button
// and the choice of an amount. cmdOK is enabled at the end so that the next customer can be asked
// about.
void frmPINRequestPayment::clearDataPelanggan()
{
    for (QLabel* label : {lblNomorMeter, lblIDPEL, lblNama, lblTarifDaya})
        label->clear();
    cmdBeliToken->setEnabled(false);
    cmdBeliToken->hide();
    optPurchase01->hide();
    optPurchase02->hide();
    optTokenBaru->setEnabled(false);
    optTokenBaru->setChecked(false);
    cboAmount->setEnabled(false);
    cboAmount->setEditText(QString());
    cmdOK->setEnabled(true);
}

// Sets keyAscii to 0 for a character that is no digit, Backspace or Enter. Digits and Backspace
// return unchanged, and Enter means "go on": a filled box passes the focus to its button, an empty
// one brings a notice and gets the focus back.
void frmPINRequestPayment::amountKeyPress(QWidget* box, int& keyAscii)
{
    const int key = keyAscii;
    if (!isDigit(key) && key != KeyBackspace && key != KeyEnter) {
        keyAscii = 0;
        return;
    }
    if (key != KeyEnter)
        return;
    if (box == cboAmount) {
        if (!cboAmount->currentText().isEmpty()) {
            // Enter moves the focus and does not press the button, so buying takes one more
            // deliberate step.
            focusOn(cmdBeliToken);
            return;
        }
        showInformation(QStringLiteral("silahkan pilih Nominal Token"));
        focusOn(cboAmount);
        return;
    }
    if (!txtPINRequest->text().isEmpty()) {
        focusOn(cmdOK);
        return;
    }
    showInformation(QStringLiteral("PIN tidak boleh kosong, silahkan masukkan PIN anda"));
    focusOn(txtPINRequest);
}

// Choosing an offered amount makes it buyable: "Beli Token" is shown and enabled.
void frmPINRequestPayment::optPurchase_Click()
{
    // The digit tells the kind of choice: "1" for an offered amount, "0" for one entered in the
    // box, as optTokenBaru_Click sets it. Choosing an offered amount therefore locks the box.
    PrepaidTokenRecord::instance().optionDigit = QStringLiteral("1");
    cboAmount->setEnabled(false);
    cmdBeliToken->show();
    // The options are not locked during a call, so the button may be shown then but stays
    // disabled.
    cmdBeliToken->setEnabled(!m_running);
}

// Empties the text so that neither the prompt nor an earlier amount can pass for the new choice.
// The buy button needs no change here, since showPrepaidInquiry opens it together with this
// option.
void frmPINRequestPayment::optTokenBaru_Click()
{
    PrepaidTokenRecord::instance().optionDigit = QStringLiteral("0");
    cboAmount->setEnabled(true);
    cboAmount->setEditText(QString());
}

// Clears the shown values alone. The inquiry is not undone: m_purchaseMeter, the token record and
// the buy button stay as they are.
void frmPINRequestPayment::cmdClear_Click()
{
    for (QLabel* label : {lblNomorMeter, lblIDPEL, lblNama, lblTarifDaya})
        label->clear();
    if (m_host.txtCustomerID)
        focusOn(m_host.txtCustomerID);
}

// A click during a call is dropped and not remembered, unlike unloadPanel, which makes up for it
// later.
void frmPINRequestPayment::cmdBatal_Click()
{
    if (!m_running)
        close();
}

// A display that unloads the panel during the inquiry's run closes it once the run has ended.
void frmPINRequestPayment::unloadPanel()
{
    // closeEvent would refuse a close now, so the wish is kept in m_closeAfterRun for runEnds to
    // carry out.
    if (m_running) {
        m_closeAfterRun = true;
        return;
    }
    close();
}

// Returns false and changes nothing while this panel or the rest of the window has a run open; a
// host without the callback counts as free. A true result must be followed by runEnds, also after
// a failure, or the panel could neither call again nor close.
bool frmPINRequestPayment::runStarts()
{
    if (m_running || (m_host.otherRunOpen && m_host.otherRunOpen()))
        return false;
    m_running = true;
    if (m_host.setRunOpen)
        m_host.setRunOpen(true);
    return true;
}

void frmPINRequestPayment::runEnds()
{
    // Cleared first because the close() at the end goes through closeEvent, which ignores it while
    // the flag is set.
    m_running = false;
    if (m_host.setRunOpen)
        m_host.setRunOpen(false);
    BusyPointer::setNormal();
    cmdOK->setEnabled(true);
    cmdBatal->setEnabled(true);
    if (m_closeAfterRun) {
        m_closeAfterRun = false;
        close();
    }
}

void frmPINRequestPayment::resetCustomerLabels()
{
    for (QLabel* label : {lblNomorMeter, lblIDPEL, lblNama, lblTarifDaya})
        label->setText(QStringLiteral("?"));
}

// The period list is emptied as well because showPostpaidInquiry appends to it; otherwise the last
// customer's months would stand before the new ones.
void frmPINRequestPayment::clearPostpaidBillData()
{
    PlnPostpaidBill::instance().clearBillArrays();
    postpaidBillTotal = 0;
    postpaidPeriodList.clear();
}

// Resets the counts, texts and total but not the bill arrays or the period list, which
// clearPostpaidBillData empties.
void frmPINRequestPayment::clearPostpaidSummary()
{
    PlnPostpaidBill& bill = PlnPostpaidBill::instance();
    bill.billCount = 0;
    bill.outstandingMonths = 0;
    bill.serviceInfo.clear();
    bill.tariff.clear();
    bill.power.clear();
    bill.tariffPower.clear();
    postpaidBillTotal = 0;
}

// The PIN of a purchase never outlives its window; a call under way keeps the window open.
void frmPINRequestPayment::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        event->ignore();
        return;
    }
    pinRQ.fill(QLatin1Char(' '));
    pinRQ.clear();
    txtPINRequest->clear();
    // The confirmation window works for this panel and would have nothing to hand its PIN to, so
    // it closes along with it.
    frmKonfirmasiPrepaid::closeOpenWindow();
    event->accept();
}
