// The bill panel's biller and type selection: the biller list, the catalogue look-ups that set the
// product code, which inputs, captions and frames each biller and type shows, the two option
// buttons and the close button. The selection tables are data; the handlers read them.

#include "mainpayment/BillPanelControls.h"

#include "core/AppMessages.h"
#include "mainpayment/BillPanelCatalogue.h"
#include "core/GatewayExchange.h"
#include "core/KavraError.h"
#include "controls/KeyAsciiFilter.h"
#include "controls/MyButton.h"
#include "controls/PictureBox.h"
#include "core/SkipFailingSteps.h"
#include "controls/xFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

constexpr int KeyEnter = KeyAsciiFilter::KeyEnter;

// The billers whose customers go straight into the collective list: captions of their postpaid
// validation frame and of the collective entry box. Every other biller goes on to the type list.
struct NamedBiller
{
    const char* biller;
    const char* frameCaption;
    const char* entryCaption;
};
constexpr NamedBiller kNamedBillers[] = {
    {"TELKOM", "VALIDASI PEMBAYARAN TAGIHAN TELKOM", "ID Pelanggan"},
    {"WOM FINANCE", "VALIDASI PEMBAYARAN TAGIHAN WOM FINANCE", "No Kontrak"},
    {"OTO FINANCE", "VALIDASI PEMBAYARAN TAGIHAN OTO FINANCE", "Nomor Kontrak"},
    {"PGN", "VALIDASI PEMBAYARAN TAGIHAN GAS", "ID Pelanggan"},
};

// The match is on the whole text and is case-sensitive. A null result sends the caller down the
// type-list path. The pointer refers to the static table, so it stays valid after the call.
const NamedBiller* namedBiller(const QString& biller)
{
    for (const NamedBiller& named : kNamedBillers) {
        if (biller == QLatin1String(named.biller))
            return &named;
    }
    return nullptr;
}

// A click on a type: the first row whose biller and type match sets the panel up.
enum class TypeSetUp { Prepaid, Postpaid };
struct TypeChoice
{
    const char* biller;
    const char* type;
    TypeSetUp setUp;
    // showBillerView is not the reader of this caption: imgCboType1Click passes it to the postpaid
    // frame, so a new Postpaid row needs a text here. The Prepaid branch does not read it, which
    // is why that row can hold nullptr.
    const char* frameCaption; // postpaid only
    // Moves the focus back to the type list as the last step of the click, after whatever focus
    // the set-up itself gave.
    bool focusTypeList;
};
constexpr TypeChoice kTypeChoices[] = {
    {"PLN", "PREPAID", TypeSetUp::Prepaid, nullptr, true},
    {"MULTI BILLER", "SUZUKI FINANCE", TypeSetUp::Postpaid, "VALIDASI PEMBAYARAN TAGIHAN SUZUKI FINANCE", false},
    {"PLN", "POSTPAID", TypeSetUp::Postpaid, "VALIDASI PEMBAYARAN TAGIHAN LISTRIK PASCABAYAR", false},
    {"MULTI BILLER", "ADIRA FINANCE", TypeSetUp::Postpaid, "VALIDASI PEMBAYARAN TAGIHAN ADIRA FINANCE", false},
    {"PLN", "NON TAGIHAN LISTRIK", TypeSetUp::Postpaid, "VALIDASI PEMBAYARAN NON TAGIHAN LISTRIK", true},
};

const TypeChoice* typeChoice(const QString& biller, const QString& type)
{
    for (const TypeChoice& choice : kTypeChoices) {
        if (biller == QLatin1String(choice.biller) && type == QLatin1String(choice.type))
            return &choice;
    }
    return nullptr;
}

// A change of the type list's text, and Enter in it: the first rule whose list holds the text
// (of the type list, or of the biller list) applies.
enum class Field { Type, Biller };
// Unchanged leaves both frames as the earlier click or text change set them.
enum class FrameStep { Postpaid, Prepaid, Unchanged };
enum class FocusStep { TypeList, MeterBox, EntryBox, None };
struct TextRule
{
    Field field;
    QStringList texts;
    FrameStep frames;
    FocusStep focus;
};

// The order matters, because the type rules are tried before the biller rules. With biller
// "TELKOM" and an empty type, the first two rules fail and the third shows the postpaid frame
// without moving the focus.
const QList<TextRule>& typeChangeRules()
{
    static const QList<TextRule> rules = {
        {Field::Type, {"NON TAGIHAN LISTRIK", "POSTPAID"}, FrameStep::Postpaid, FocusStep::TypeList},
        {Field::Type, {"PREPAID"}, FrameStep::Prepaid, FocusStep::TypeList},
        {Field::Biller, {"WOM FINANCE", "TELKOM"}, FrameStep::Postpaid, FocusStep::None},
        {Field::Biller, {"SUZUKI FINANCE", "ADIRA FINANCE"}, FrameStep::Postpaid, FocusStep::TypeList},
    };
    return rules;
}

// PREPAID on Enter leaves the frames alone and goes to the meter box, while the other rules show
// the postpaid frame and go to the collective entry box.
const QList<TextRule>& typeEnterRules()
{
    static const QList<TextRule> rules = {
        {Field::Type, {"POSTPAID", "NON TAGIHAN LISTRIK"}, FrameStep::Postpaid, FocusStep::EntryBox},
        {Field::Type, {"PREPAID"}, FrameStep::Unchanged, FocusStep::MeterBox},
        {Field::Biller, {"TELKOM", "WOM FINANCE"}, FrameStep::Postpaid, FocusStep::EntryBox},
        {Field::Type, {"SUZUKI FINANCE", "ADIRA FINANCE"}, FrameStep::Postpaid, FocusStep::EntryBox},
    };
    return rules;
}

// A text must equal a list entry in full: "PRE" does not match "PREPAID". Null means that no rule
// applies, and the callers then leave the frames as they are.
const TextRule* firstRule(const QList<TextRule>& rules, const QString& type, const QString& biller)
{
    for (const TextRule& rule : rules) {
        if (rule.texts.contains(rule.field == Field::Type ? type : biller))
            return &rule;
    }
    return nullptr;
}

} // namespace

// ---- look-ups ---------------------------------------------------------------------------------

// A biller the catalogue does not hold leaves no product code: no earlier biller's code is sent.
void BillPanelControls::billerLookUp()
{
    GatewayExchange& gateway = GatewayExchange::instance();
    // With no biller text, the product code, product id and caption keep their earlier values.
    if (imgCboProduct1->currentText().isEmpty())
        return;
    const std::optional<BillPanelCatalogue::Biller> biller = BillPanelCatalogue::findBiller(imgCboProduct1->currentText());
    gateway.productCode = biller ? biller->productCode : QString();
    selectedProductId = biller ? biller->productId : QString();
    // Resets the caption to the bare biller code, the base to which typeLookUp appends its suffix.
    gateway.productCaption = gateway.productCode;
}

// Must follow billerLookUp, which sets selectedProductId and resets the caption. With biller code
// "A" and detail type "B" the pair gives "A-B"; a second typeLookUp alone would make it "A-B-B".
void BillPanelControls::typeLookUp()
{
    GatewayExchange& gateway = GatewayExchange::instance();
    if (imgCboType1->currentText().isEmpty())
        return;
    const std::optional<BillPanelCatalogue::BillType> type =
        BillPanelCatalogue::findType(imgCboType1->currentText(), selectedProductId);
    if (!type) {
        // An unknown type also discards the biller's code set just before, so no request goes out
        // under the biller code alone. The caption keeps the biller code.
        gateway.productCode.clear();
        return;
    }
    // The type's own code replaces the biller's code. From here on the biller code survives only
    // in the caption.
    gateway.productCode = type->typeCode.trimmed();
    gateway.productCaption = gateway.productCaption + QLatin1Char('-') + type->detailType;
}

// ---- the biller list --------------------------------------------------------------------------

void BillPanelControls::fillBillerCombo()
{
    try {
        cboAmount->hide();
        txtAmount->hide();
        txtCustomerID->hide();
        const QList<std::optional<QString>> billers = BillPanelCatalogue::billerNames();
        // Cleared only after the names have been fetched: if billerNames throws, the old entries
        // stay in the list.
        imgCboProduct1->clear();
        // Entry by entry: a name that cannot be read ends the fill, the billers before it stay.
        for (const std::optional<QString>& biller : billers) {
            // The throw is caught below in this same method, so the user sees its description and
            // the fill ends normally for the caller.
            if (!biller)
                throw KavraError(94, QStringLiteral("Invalid use of Null"), QStringLiteral("fillBillerCombo"));
            imgCboProduct1->addItem(*biller);
        }
    } catch (const std::exception& error) {
        showInformation(ErrorRecord::from(error).description);
    }
    // Runs after a full fill and after a broken one. Qt selects the first entry added to an empty
    // combo box, so without this the first biller would look chosen.
    imgCboProduct1->setCurrentIndex(-1);
}

// After this click the product code is the biller's own. For a named biller that is the code the
// batch runs use; for the others a type click replaces it through typeLookUp.
void BillPanelControls::imgCboProduct1Click()
{
    SkipFailingSteps steps;
    const QString biller = imgCboProduct1->currentText();
    steps([&] {
        imgCboType1->clear();
        imgCboType1->setEditText(QString());
    });
    // Runs before billerLookUp, while selectedProductId may still belong to the previous biller.
    // That is why fillTypeList looks the biller up itself.
    steps([&] { fillTypeList(biller); });
    steps([&] { billerLookUp(); });
    steps([&] { showBillerView(biller); });
}

// The type list lists the biller's types in the catalogue's order and shows no text.
void BillPanelControls::fillTypeList(const QString& billerName)
{
    const std::optional<BillPanelCatalogue::Biller> biller = BillPanelCatalogue::findBiller(billerName);
    const QStringList types = BillPanelCatalogue::typeNames(biller ? biller->productId : QString());
    // Filling the list and resetting its index would otherwise emit Qt signals, and handlers
    // connected to them would treat the fill as a choice by the user. The block ends when the
    // method returns.
    const QSignalBlocker quiet(imgCboType1);
    imgCboType1->addItems(types);
    imgCboType1->setCurrentIndex(-1);
    imgCboType1->setEditText(QString());
}

void BillPanelControls::showBillerView(const QString& billerName)
{
    // Restores the default first, since an earlier named biller may have left another caption,
    // such as "Nomor Kontrak" from OTO FINANCE.
    lblIDPel1->setText(QStringLiteral("ID Pelanggan"));
    for (QWidget* input : std::initializer_list<QWidget*>{txtKodeArea, txtNoTelp, cboAmount})
        input->hide();
    const NamedBiller* named = namedBiller(billerName);
    if (!named) {
        // The prepaid frame is not touched here. Which frame to show is decided once a type is
        // chosen.
        xFrameValidasiPembayaranListrikPostpaid->hide();
        imgCboType1->show();
        Label23->show();
        return;
    }
    for (QWidget* input : std::initializer_list<QWidget*>{txtCustomerID, txtAmount, OptNoMeter, OptIDPel, txtCustomerID2})
        input->hide();
    // The top-up frame is an optional link and may be null.
    if (m_links.topupFrame)
        m_links.topupFrame->hide();
    xFrameValidasiPembayaranListrikPrepaid->hide();
    xFrameValidasiPembayaranListrikPostpaid->show();
    xFrameValidasiPembayaranListrikPostpaid->setCaption(QString::fromUtf8(named->frameCaption));
    lblIDPel1->setText(QString::fromUtf8(named->entryCaption));
    imgCboType1->hide();
    Label23->hide();
}

// Enter routes by the same namedBiller test that showBillerView uses, so the focus does not go to
// the type list when that list is hidden.
void BillPanelControls::imgCboProduct1KeyPress(int& keyAscii)
{
    if (!KeyAsciiFilter::digitsUntilEnter(keyAscii))
        return;
    const QString biller = imgCboProduct1->currentText();
    if (biller.isEmpty()) {
        showInformation(QStringLiteral("Product tidak boleh kosong, silahkan pilih product"));
        focusOn(imgCboProduct1);
    } else if (namedBiller(biller)) {
        focusOn(txtCustomerID1);
    } else {
        focusOn(imgCboType1);
    }
}

// ---- the type list ----------------------------------------------------------------------------

void BillPanelControls::imgCboType1Click()
{
    SkipFailingSteps steps;
    // A batch run applies one product code to the whole collective list, so customers gathered
    // under the previous type must go before the code changes.
    steps([this] { clearCustomerInqTemp(); });
    // Both look-ups share one step: if billerLookUp throws, typeLookUp does not run with the
    // previous biller's product id.
    steps([this] {
        billerLookUp();
        typeLookUp();
    });
    const QString type = imgCboType1->currentText();
    const TypeChoice* choice = typeChoice(imgCboProduct1->currentText(), type);
    // A pair without a table row gets the plain number and amount boxes, and both validation
    // frames stay as they were.
    if (!choice) {
        for (QWidget* input : std::initializer_list<QWidget*>{m_links.Label5, OptNoMeter, OptIDPel, txtCustomerID2,
                                                              txtKodeArea, txtNoTelp, cboAmount})
            if (input)
                input->hide();
        txtCustomerID->show();
        txtAmount->show();
        return;
    }
    if (choice->setUp == TypeSetUp::Prepaid) {
        for (QWidget* input : std::initializer_list<QWidget*>{m_links.Label5, OptNoMeter, OptIDPel})
            if (input)
                input->show();
        enableMeterNumberEntry();
        txtKodeArea->hide();
        txtNoTelp->hide();
        txtCustomerID->show();
        txtAmount->hide();
        steps([this] {
            if (m_links.setFormInquiryPLN_Prepaid)
                m_links.setFormInquiryPLN_Prepaid();
        });
        showPostpaidFrame(false);
        // Qt's setChecked emits no clicked signal, so the handler is called directly. It activates
        // the meter box, greys the other one and empties both.
        OptNoMeter->setChecked(true);
        OptNoMeterClick();
    } else {
        postpaidSetUp();
        xFrameValidasiPembayaranListrikPostpaid->setCaption(QString::fromUtf8(choice->frameCaption));
    }
    // For PLN with PREPAID this overrides the focus that OptNoMeterClick has just given to
    // txtCustomerID.
    if (choice->focusTypeList)
        focusOn(imgCboType1);
}

void BillPanelControls::postpaidSetUp()
{
    for (QWidget* input : std::initializer_list<QWidget*>{m_links.Label5, OptNoMeter, OptIDPel, txtCustomerID2,
                                                          txtKodeArea, txtNoTelp})
        if (input)
            input->hide();
    txtCustomerID->hide();
    // The box is hidden yet set up for entry: the branch of imgCboType1Click for a pair without a
    // table row shows it again without setting it up.
    setNumberBox(txtCustomerID, true, activeBoxColour());
    txtAmount->hide();
    cboAmount->hide();
    showPostpaidFrame(true);
}

// The two frames are set as opposites, so a call leaves one shown and the other hidden.
void BillPanelControls::showPostpaidFrame(bool postpaid)
{
    xFrameValidasiPembayaranListrikPrepaid->setVisible(!postpaid);
    xFrameValidasiPembayaranListrikPostpaid->setVisible(postpaid);
}

// Changes the view and empties the collective list but looks up no product code; the click and key
// handlers do that. The list is emptied even when no rule matches.
void BillPanelControls::imgCboType1Change()
{
    SkipFailingSteps steps;
    steps([this] { clearCustomerInqTemp(); });
    const TextRule* rule = firstRule(typeChangeRules(), imgCboType1->currentText(), imgCboProduct1->currentText());
    if (!rule)
        return;
    showPostpaidFrame(rule->frames == FrameStep::Postpaid);
    if (rule->focus == FocusStep::TypeList)
        focusOn(imgCboType1);
}

void BillPanelControls::imgCboType1KeyPress(int& keyAscii)
{
    SkipFailingSteps steps;
    steps([this] { clearCustomerInqTemp(); });
    // Runs for Enter as well, where a matching rule below moves the focus again. "POSTPAID" has 8
    // characters, so the focus goes to txtCustomerID first and on Enter ends in txtCustomerID1.
    if (imgCboType1->currentText().size() > 4)
        focusOn(txtCustomerID);
    // Repeated on each key press, so the code follows the text. While the catalogue finds no type
    // for a non-empty text, the product code is empty.
    steps([this] {
        billerLookUp();
        typeLookUp();
    });
    if (keyAscii != KeyEnter)
        return;
    const QString type = imgCboType1->currentText();
    if (const TextRule* rule = firstRule(typeEnterRules(), type, imgCboProduct1->currentText())) {
        if (rule->frames != FrameStep::Unchanged)
            showPostpaidFrame(rule->frames == FrameStep::Postpaid);
        // Only MeterBox is told apart. Any other focus value, including TypeList or None, would
        // land on txtCustomerID1, so typeEnterRules should hold just MeterBox and EntryBox.
        focusOn(rule->focus == FocusStep::MeterBox ? static_cast<QWidget*>(txtCustomerID) : txtCustomerID1);
    } else if (type.isEmpty()) {
        // Reached when no rule matched. An empty type under TELKOM or WOM FINANCE does not get
        // here, because their biller rule applies first.
        Picture3->show();
        showMessage(QStringLiteral("Silahkan Pilih Type Produk"));
        focusOn(imgCboType1);
    }
}

// ---- number boxes, options, close ---------------------------------------------------------------

void BillPanelControls::enableMeterNumberEntry()
{
    txtCustomerID->show();
    setNumberBox(txtCustomerID, true, activeBoxColour());
    txtCustomerID2->show();
    setNumberBox(txtCustomerID2, false, inactiveBoxColour());
}

// Hides both number boxes and also closes them to entry, so code that shows one again must set it
// up with setNumberBox.
void BillPanelControls::hideCustomerNumberEntry()
{
    for (QLineEdit* box : {txtCustomerID, txtCustomerID2}) {
        box->hide();
        setNumberBox(box, false, hiddenBoxColour());
    }
}

void BillPanelControls::hidePostpaidValidationFrame()
{
    xFrameValidasiPembayaranListrikPostpaid->hide();
}

// The option buttons: the chosen number box takes the entry, the other one is greyed; both empty.
void BillPanelControls::chooseNumberBox(QLineEdit* chosen, QLineEdit* other)
{
    setNumberBox(chosen, true, activeBoxColour());
    setNumberBox(other, false, inactiveBoxColour());
    // The focus moves after the chosen box has been opened for entry. Both boxes are emptied, so a
    // number typed in one does not linger when the user switches.
    focusOn(chosen);
    txtCustomerID->clear();
    txtCustomerID2->clear();
}

void BillPanelControls::OptNoMeterClick()
{
    chooseNumberBox(txtCustomerID, txtCustomerID2);
}

void BillPanelControls::OptIDPelClick()
{
    chooseNumberBox(txtCustomerID2, txtCustomerID);
}

void BillPanelControls::cmdKeluar1Click()
{
    SkipFailingSteps steps;
    // Both links are optional callbacks, each checked before its call. The payment button is
    // released before the panel is hidden.
    steps([this] {
        if (m_links.releasePaymentButton)
            m_links.releasePaymentButton();
    });
    steps([this] {
        if (m_links.hidePurchasePanel)
            m_links.hidePurchasePanel();
    });
}
