// The main window's top-up frame "ISI ULANG PULSA": its controls, the cascading catalogue lists,
// the key filters with the stored PIN fill, and the checks of "ISI ULANG" before a sale.

#include "shell/frmMain1.h"


#include "core/AppMessages.h"
#include "controls/ComboLists.h"
#include "core/DatabaseError.h"
#include "core/ErrorLog.h"
#include "gateway/GatewayNetworkError.h"
#include "core/KavraError.h"
#include "controls/KeyAsciiFilter.h"
#include "controls/MyButton.h"
#include "platform/PasswordMask.h"
#include "controls/PictureBox.h"
#include "core/SharedDatabase.h"
#include "shell/ShellWindows.h"
#include "core/SkipFailingSteps.h"
#include "core/TopupCatalogue.h"
#include "prepaid/TopupExchange.h"
#include "controls/xFrame.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <utility>

namespace {

constexpr int KeyBackspace = KeyAsciiFilter::KeyBackspace;
constexpr int KeyEnter = KeyAsciiFilter::KeyEnter;

const QString TypeSeluler = QStringLiteral("Seluler");
const QString TypeToken = QStringLiteral("Token");
const QString TypeData = QStringLiteral("Data");

bool isDigit(int key)
{
    return key >= '0' && key <= '9';
}

bool isLetter(int key)
{
    return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
}

// The largest size of the font, from its design size down, at which the text fits the width.
QFont fittedFont(QFont font, const QString& text, int width)
{
    while (font.pointSizeF() > 5.0 && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    return font;
}

void fitLabel(QLabel* label)
{
    QFont design = label->font();
    design.setPointSizeF(label->property("designPointSize").toDouble());
    label->setFont(fittedFont(design, label->text(), label->width()));
}

// The catalogue only reports what it did not find; the operator is told as soon as the lookup
// comes back, before the frame uses what it returned.
void tellNotFound(const QString& notFound)
{
    if (!notFound.isEmpty())
        showInformation(notFound);
}

template <typename Value>
std::optional<Value> toldLookup(CatalogueLookup<Value> found)
{
    tellNotFound(found.notFound);
    return std::move(found.value);
}

void focusOn(QWidget* widget)
{
    if (widget && widget->isEnabled() && widget->isVisible())
        widget->setFocus();
}

void setInputState(QWidget* input, bool enabled)
{
    input->setEnabled(enabled);
    input->setBackgroundRole(QPalette::Window);
}

} // namespace

void frmMain1::buildTopupFrame()
{
    xFrameIsiUlangPulsa = new xFrame(xFrame3, QStringLiteral("xFrameIsiUlangPulsa"));
    xFrameIsiUlangPulsa->setCaption(QStringLiteral("ISI ULANG PULSA"));
    placeTwips(xFrameIsiUlangPulsa, 0, 360, 6975, 2895);
    QWidget* frame = xFrameIsiUlangPulsa;
    const auto caption = [frame](const QString& text, int left, int top, int width, int height) {
        auto* label = new QLabel(text, frame);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(9.75);
        font.setBold(true);
        label->setFont(font);
        label->setProperty("designPointSize", 9.75);
        placeTwips(label, left, top, width, height);
        fitLabel(label);
        return label;
    };
    // "MS Sans Serif" resolves to a much wider face here; Arial's metrics are close to the original's.
    const auto inputFont = [] {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(9.75);
        return font;
    }();
    const auto combo = [frame, &inputFont](int left, int top, int width, int height) {
        auto* box = new QComboBox(frame);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setFont(inputFont);
        placeTwips(box, left, top, width, height);
        return box;
    };

    // The lists start where the voucher-type box does and end before the right column's captions:
    // a product's name ("Voucher Streaming") reads whole in the closed box.
    constexpr int ListLeft = 1200;
    constexpr int ListWidth = 2175;
    Label14 = caption(QStringLiteral("Produk"), 240, 480, 855, 255);
    imgCboType = combo(ListLeft, 480, ListWidth, 375);
    Label17 = caption(QStringLiteral("Type "), 240, 840, 855, 255);
    imgcboProduct = combo(ListLeft, 840, ListWidth, 375);
    Label11 = caption(QStringLiteral("Nominal"), 240, 1200, 855, 375);
    cboAmountTopup = combo(ListLeft, 1200, ListWidth, 360);
    Label10 = caption(QStringLiteral("Voucher Type"), 120, 1800, 975, 495);
    Label10->setWordWrap(true);
    Label10->setFont(Label14->font());
    imgCboVoucherType = combo(ListLeft, 1920, ListWidth, 360);
    Label13 = caption(QStringLiteral("No. Tujuan"), 3480, 480, 1095, 255);
    txtDestination = new QLineEdit(frame);
    txtDestination->setFont(inputFont);
    placeTwips(txtDestination, 4680, 480, 1575, 360);
    Label3 = caption(QStringLiteral("PIN"), 3480, 840, 855, 255);
    txtPINRequest = new QLineEdit(frame);
    maskWithAsterisks(txtPINRequest);
    txtPINRequest->setEnabled(false);
    txtPINRequest->setBackgroundRole(QPalette::Light);
    placeTwips(txtPINRequest, 4680, 840, 735, 285);
    // Whatever empties or replaces the mask (every end of a sale does) lets the PIN behind it go.
    connect(txtPINRequest, &QLineEdit::textChanged, this, [this](const QString& shown) {
        if (shown != m_pinRequest.mask())
            m_pinRequest.clear();
    });

    cmdIsiUlang = new MyButton(frame, QStringLiteral("cmdIsiUlang"));
    cmdIsiUlang->setText(QStringLiteral(" ISI ULANG"));
    cmdIsiUlang->setTextColorEnabled(oleRgb(0, 0, 192));
    // "MS Sans Serif" resolves to a much wider face here; Arial's metrics are close to the original's.
    cmdIsiUlang->setFontName(QStringLiteral("Arial"));
    cmdIsiUlang->setFontBold(true);
    cmdIsiUlang->setFontSize(8.25);
    placeTwips(cmdIsiUlang, 4680, 1320, 855, 855);
    // The caption fits inside the button's skin borders whatever the installed font's widths.
    const int captionWidth = cmdIsiUlang->width() - 2 * cmdIsiUlang->SizeCW() - 4;
    cmdIsiUlang->setFontSize(fittedFont(cmdIsiUlang->font(), cmdIsiUlang->Text(), captionWidth).pointSizeF());
    lblLabels[0] = caption(QStringLiteral("Isi Ulang"), 4680, 2280, 1080, 270);
    lblLabels[1] = caption(QStringLiteral("Cek Transaksi"), 3000, 2520, 1560, 270);
    lblLabels[1]->hide();
    cmdKeluarTopup = new MyButton(frame, QStringLiteral("cmdKeluarTopup"));
    cmdKeluarTopup->setText(QStringLiteral(" X"));
    placeTwips(cmdKeluarTopup, 6360, 480, 495, 495);
    cmdKeluarTopup->hide();

    Label5 = new QLabel(frame);
    QFont progressFont(QStringLiteral("Arial Black"));
    progressFont.setPointSizeF(9.75);
    Label5->setFont(progressFont);
    Label5->setStyleSheet(QStringLiteral("color: rgb(0,192,0);"));
    placeTwips(Label5, 2760, 2160, 3615, 255);
    Label5->hide();
    Label6 = caption(QStringLiteral("Isi Ulang Pulsa"), 1920, 0, 4575, 375);
    Label6->hide();
    MyButton5 = new MyButton(frame, QStringLiteral("MyButton5"));
    MyButton5->setText(QStringLiteral(" ISI ULANG"));
    placeTwips(MyButton5, 3000, 1680, 855, 855);
    MyButton5->hide();
    MyButton6 = new MyButton(frame, QStringLiteral("MyButton6"));
    MyButton6->setText(QStringLiteral("MyButton6"));
    placeTwips(MyButton6, 5880, 1680, 975, 735);
    MyButton6->hide();
    Text1 = new QLineEdit(frame);
    placeTwips(Text1, 4440, 2520, 2535, 285);
    Text1->hide();

    installTopupFrameHandlers();
}

void frmMain1::installTopupFrameHandlers()
{
    connect(imgCboType, &QComboBox::activated, this, &frmMain1::imgCboTypeClick);
    connect(imgcboProduct, &QComboBox::activated, this, &frmMain1::imgcboProductClick);
    connect(imgCboVoucherType, &QComboBox::activated, this, &frmMain1::imgCboVoucherTypeClick);
    connect(cmdIsiUlang, &MyButton::Click, this, &frmMain1::cmdIsiUlangClick);
    connect(cmdKeluarTopup, &MyButton::Click, this, &frmMain1::cmdKeluarTopupClick);
    connect(MyButton5, &MyButton::Click, this, &frmMain1::MyButton5Click);
    connect(MyButton6, &MyButton::Click, this, &frmMain1::MyButton6Click);
    for (QWidget* box : std::initializer_list<QWidget*>{cboAmountTopup, imgcboProduct, imgCboVoucherType,
                                                        txtDestination, txtPINRequest})
        KeyAsciiFilter::install(box, [this, box](int& keyAscii) { topupKeyPress(box, keyAscii); });
}

void frmMain1::initTopupTypeCombo()
{
    try {
        if (imgCboType->currentText() == TypeSeluler)
            Label13->setText(QStringLiteral("No. Tujuan"));
        else if (imgCboType->currentText() == TypeData)
            Label13->setText(QStringLiteral("Customer ID"));
        fitLabel(Label13);
        imgCboType->insertItem(0, TypeSeluler);
        // The e-voucher sale is offered in the list too: typing its name is no way to reach it.
        imgCboType->insertItem(1, TypeToken);
        imgCboType->setCurrentIndex(-1);
        imgCboType->setEditText(QString());
        txtDestination->setMaxLength(12);
    } catch (const std::exception& error) {
        reportError(error, ErrorNotice::Standard);
        close();
    }
}

void frmMain1::imgCboTypeClick()
{
    if (gatewayRunOpen())
        return;
    const QString chosen = imgCboType->currentText();
    SkipFailingSteps steps;
    steps([this] { clearListEntries(*imgcboProduct); });
    if (chosen == TypeToken) {
        steps([this] { imgcboProduct->setEditText(QString()); });
        steps([this] { txtDestination->clear(); });
        steps([this] { cboAmountTopup->setEditText(QString()); });
        steps([this] { clearListEntries(*imgCboVoucherType); });
        steps([this] { appendProductNames(tokenProductNames()); });
    }
    if (chosen == TypeSeluler) {
        steps([this] { imgcboProduct->setEditText(QString()); });
        steps([this] { appendProductNames(topupProductNames()); });
        steps([this] {
            Label13->setText(QStringLiteral("No. Tujuan"));
            fitLabel(Label13);
        });
    }
    if (imgCboType->currentText() == TypeSeluler)
        enableTopupInputs();
    else if (imgCboType->currentText() == TypeToken)
        enableTokenInputs();
}

// The catalogue routines let a database failure rise: it is told as "ISI ULANG" tells its own.
// The product names are the image combo's keys: a name already listed fails as a second key would,
// after the names before it.
void frmMain1::appendProductNames(const QStringList& names)
{
    for (const QString& name : names) {
        if (!appendKeyedEntry(*imgcboProduct, name))
            throwDatabaseError(QStringLiteral("Key is not unique in collection: %1").arg(name), QStringLiteral("ComboLists"));
    }
}

void frmMain1::imgcboProductClick()
{
    if (gatewayRunOpen())
        return;
    try {
        clearListEntries(*cboAmountTopup);
        clearListEntries(*imgCboVoucherType);
        // The voucher types are refilled, so the token id of an earlier product's type goes.
        tokenId.clear();
        const QString type = imgCboType->currentText();
        const QString product = imgcboProduct->currentText();
        if (type == TypeToken && !product.isEmpty()) {
            const TokenTypes found = tokenTypesOf(product);
            tellNotFound(found.notFound);
            appendListEntries(*imgCboVoucherType, found.voucherTypes);
            tokenProductCode = found.productCode;
        } else if (type == TypeSeluler && !product.isEmpty()) {
            if (const std::optional<QStringList> amounts = toldLookup(topupAmounts(product.trimmed()))) {
                appendListEntries(*cboAmountTopup, *amounts);
                appendListEntry(*imgCboVoucherType, QStringLiteral("Reguler"));
            }
        }
    } catch (const std::exception& error) {
        showInformation(GatewayNetworkError::descriptionOf(error));
    }
}

void frmMain1::imgCboVoucherTypeClick()
{
    if (gatewayRunOpen() || imgCboType->currentText() != TypeToken)
        return;
    try {
        if (tokenProductCode.isEmpty())
            showInformation(QStringLiteral("Product Code tidak ditemukan"));
        else {
            clearListEntries(*cboAmountTopup);
            const TokenAmounts found = tokenAmountsOf(tokenProductCode, imgCboVoucherType->currentText());
            tellNotFound(found.notFound);
            appendListEntries(*cboAmountTopup, found.amounts);
            tokenId = found.tokenId;
        }
    } catch (const std::exception& error) {
        showInformation(GatewayNetworkError::descriptionOf(error));
    }
}

void frmMain1::topupKeyPress(QWidget* box, int& keyAscii)
{
    if (gatewayRunOpen()) {
        keyAscii = 0;
        return;
    }
    const int key = keyAscii;
    const bool editKey = key == KeyBackspace || key == KeyEnter;
    const auto refuse = [&](const QString& text, QWidget* focus) {
        showInformation(text);
        focusOn(focus);
    };
    if (box == cboAmountTopup || box == imgcboProduct) {
        if (!isDigit(key) && !editKey) {
            keyAscii = 0;
            return;
        }
        if (key != KeyEnter)
            return;
        auto* combo = static_cast<QComboBox*>(box);
        if (box == cboAmountTopup && combo->currentText().isEmpty())
            refuse(QStringLiteral("Amount can't empty, please fill amount"), cboAmountTopup);
        else if (box == imgcboProduct && combo->currentText().isEmpty())
            refuse(QStringLiteral("Product tidak boleh kosong, silahkan pilih Product"), imgcboProduct);
        else if (box == imgcboProduct)
            focusOn(imgCboVoucherType);
        return;
    }
    if (box == imgCboVoucherType) {
        if (key != KeyEnter)
            keyAscii = 0;
        else
            focusOn(txtDestination);
        return;
    }
    if (box == txtDestination) {
        const QString type = imgCboType->currentText();
        if (type == TypeSeluler) {
            if (!isDigit(key) && key != '+' && !editKey)
                keyAscii = 0;
            else if (key == KeyEnter)
                fillPinFromStore();
        } else if (type == TypeToken) {
            // The token type is offered in the list, so its sale needs the stored PIN as well.
            if (key == KeyEnter)
                fillPinFromStore();
        } else if (type == TypeData) {
            if (!isDigit(key) && !isLetter(key) && !editKey)
                keyAscii = 0;
            else if (key == KeyEnter && txtDestination->text().isEmpty())
                refuse(QStringLiteral("Nomor tujuan tidak boleh kosong, silahkan isi nomor tujuan"), txtDestination);
            else if (key == KeyEnter && txtDestination->text().size() < 10)
                refuse(QStringLiteral("Nomor tujuan tidak boleh kurang dari 10 nomor"), txtDestination);
        }
        return;
    }
    if (box == txtPINRequest) {
        if (!isDigit(key) && !editKey)
            keyAscii = 0;
        else if (key == KeyEnter && txtPINRequest->text().isEmpty())
            refuse(QStringLiteral("PIN tidak boleh kosong, silahkan masukkan PIN anda"), txtPINRequest);
    }
}

// Enter in the destination box of a mobile top-up or a token sale: the number's checks, then the stored PIN into
// the masked PIN box. The PIN is never shown, logged or kept anywhere else.
void frmMain1::fillPinFromStore()
{
    const QString destination = txtDestination->text();
    if (destination.isEmpty()) {
        showInformation(QStringLiteral("Nomor tujuan tidak boleh kosong, silahkan isi nomor tujuan"));
        focusOn(txtDestination);
        return;
    }
    if (destination.size() < 10) {
        showInformation(QStringLiteral("Nomor tujuan tidak boleh kurang dari 10 nomor"));
        focusOn(txtDestination);
        return;
    }
    SkipFailingSteps steps;
    steps([this] {
        if (std::optional<HeldPin> stored = readStoredPin())
            showPinRequest(std::move(*stored));
        else
            showMessage(QStringLiteral("PIN tidak ada"));
    });
    focusOn(cmdIsiUlang);
}

// The box gets the PIN's mask only; the deciphered PIN stays in m_pinRequest until the sale sends it
// and the box is emptied.
void frmMain1::showPinRequest(HeldPin pin)
{
    txtPINRequest->setText(pin.mask());
    m_pinRequest = std::move(pin);
}

// The PIN a sale or check sends: the stored PIN behind the mask, or what was typed into the box
// (which is disabled, so nothing is typed while it stays so).
HeldPin frmMain1::pinRequest() const
{
    return m_pinRequest.isEmpty() ? HeldPin(txtPINRequest->text()) : m_pinRequest;
}

void frmMain1::cmdIsiUlangClick()
{
    if (gatewayRunOpen())
        return;
    try {
        const QString type = imgCboType->currentText();
        const auto refuse = [](const QString& text, QWidget* focus) {
            showInformation(text);
            focusOn(focus);
        };
        if (type == TypeToken) {
            TopupExchange::instance().tokenCode.clear();
            TopupExchange::instance().tokenPass.clear();
        }
        if (type != TypeToken && type != TypeSeluler)
            return refuse(QStringLiteral("Type tidak boleh kosong, Silahkan Pilih Type"), imgCboType);
        if (imgcboProduct->currentText().isEmpty())
            return refuse(QStringLiteral("Product tidak boleh kosong, Silahkan Pilih Product "), imgCboType);
        if (txtDestination->text().isEmpty())
            return refuse(QStringLiteral("Nomor Tujuan tidak boleh kosong, silahkan masukan nomor tujuan"), txtDestination);
        if (cboAmountTopup->currentText().isEmpty())
            return refuse(QStringLiteral("Nominal Pulsa tidak boleh kosong, silahkan masukkan nominal pulsa"), cboAmountTopup);
        if (type == TypeToken) {
            if (!tokenLookupsFound())
                return;
            sendTokenRequest();
            return;
        }
        if (txtPINRequest->text().isEmpty())
            return refuse(QStringLiteral("PIN tidak boleh kosong, Silahkan tekan tombol enter setelah pengisian Nomor Tujuan"),
                          txtDestination);
        // cardNo is emptied first, so a product missing from the catalogue leaves no earlier code.
        cardNo = toldLookup(topupCardNo(imgcboProduct->currentText())).value_or(QString());
        sendTopupRequest();
    } catch (const std::exception& error) {
        showInformation(GatewayNetworkError::descriptionOf(error));
    }
}

// A token sale sends the item id and product code the catalogue gives for this sale's choices; a
// lookup that finds nothing (the operator is told what) or a voucher type never chosen ends the sale
// before anything is logged or sent, instead of selling an earlier sale's item.
bool frmMain1::tokenLookupsFound()
{
    if (tokenId.isEmpty() || imgCboVoucherType->currentText().isEmpty()) {
        showInformation(QStringLiteral("Voucher Type tidak boleh kosong, silahkan pilih Voucher Type"));
        focusOn(imgCboVoucherType);
        return false;
    }
    tokenItemID.clear();
    cardNo.clear();
    tokenItemID = toldLookup(tokenItemId(tokenId, cboAmountTopup->currentText())).value_or(QString());
    cardNo = toldLookup(tokenCardNo(imgcboProduct->currentText())).value_or(QString());
    return !tokenItemID.isEmpty() && !cardNo.isEmpty();
}

void frmMain1::cmdKeluarTopupClick()
{
    xFrameIsiUlangPulsa->hide();
}

void frmMain1::enableTopupInputs()
{
    SkipFailingSteps steps;
    for (QWidget* input : std::initializer_list<QWidget*>{imgcboProduct, imgCboVoucherType, txtDestination, cboAmountTopup})
        steps([input] { setInputState(input, true); });
    steps([this] { cboAmountTopup->lineEdit()->setReadOnly(false); });
    steps([this] {
        imgCboVoucherType->hide();
        Label10->hide();
    });
}

// The voucher types of a token product are chosen in the voucher-type box, so it shows for tokens.
void frmMain1::enableTokenInputs()
{
    SkipFailingSteps steps;
    for (QWidget* input : std::initializer_list<QWidget*>{imgcboProduct, imgCboVoucherType, txtDestination, cboAmountTopup})
        steps([input] { setInputState(input, true); });
    steps([this] {
        imgCboVoucherType->show();
        Label10->show();
    });
}

void frmMain1::clearTopupInputs()
{
    SkipFailingSteps steps;
    steps([this] { imgcboProduct->setEditText(QString()); });
    steps([this] { imgCboVoucherType->setCurrentIndex(-1); });
    steps([this] { txtDestination->clear(); });
    steps([this] { cboAmountTopup->setEditText(QString()); });
    steps([this] { txtPINRequest->clear(); });
}

TopupFrameInputs frmMain1::topupFrameInputs() const
{
    return {imgcboProduct->currentText(), txtDestination->text(), cboAmountTopup->currentText(),
            imgCboType->currentText(), imgCboVoucherType->currentText()};
}

QString frmMain1::getTokenCode() const
{
    return TopupExchange::instance().tokenCode;
}

QString frmMain1::getTokenPass() const
{
    return TopupExchange::instance().tokenPass;
}

void frmMain1::MyButton5Click()
{
    if (gatewayRunOpen())
        return;
    try {
        const auto refuse = [](const QString& text, QWidget* focus) {
            showInformation(text);
            focusOn(focus);
        };
        if (imgcboProduct->currentText().isEmpty())
            return refuse(QStringLiteral("Product tidak boleh kosong, Silahkan Pilih Product "), imgCboType);
        if (imgCboType->currentText().isEmpty())
            return refuse(QStringLiteral("Type tidak boleh kosong, Silahkan Pilih Type"), imgCboType);
        if (txtDestination->text().isEmpty())
            return refuse(QStringLiteral("Nomor Tujuan tidak boleh kosong, silahkan masukan nomor tujuan"), txtDestination);
        if (cboAmountTopup->currentText().isEmpty())
            return refuse(QStringLiteral("Nominal Pulsa tidak boleh kosong, silahkan masukkan nominal pulsa"), cboAmountTopup);
        openKavraDb();
        checkTopupStatus();
    } catch (const std::exception& error) {
        showInformation(GatewayNetworkError::descriptionOf(error));
    }
}

// Tells only whether a stored PIN exists; the PIN itself, enciphered or not, is never shown.
void frmMain1::MyButton6Click()
{
    try {
        if (!storedPinExists())
            showMessage(QStringLiteral("PIN tidak ada"), DialogIcon::None);
    } catch (const std::exception& error) {
        showInformation(GatewayNetworkError::descriptionOf(error));
    }
}
