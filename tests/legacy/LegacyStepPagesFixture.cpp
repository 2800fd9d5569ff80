/*
 * Gives step page tests a stored payment, a record holding its keys and helpers for comparing what
 * a layout draws. SetUp stores the payment first and then fills the window's record from it; a
 * test can then pass a layout to print for a list of draws in millimetres, or to writePdf for a
 * file. The measuring helpers use the same unit, so expected positions can be computed from them.
 * Token purchases and the customer prefix live in shared singletons, outside the record.
 */
#include "LegacyStepPagesFixture.h"

#include "core/ClientRegistry.h"
#include "core/GatewayExchange.h"
#include "legacy/LegacyPostpaidStepPages.h"
#include "platform/PageFontMetrics.h"
#include "platform/PdfPageSurface.h"
#include "core/PrepaidTokenRecord.h"

#include <QDir>

// Positions match within 0.05 mm, which absorbs rounding from the twips conversion: 10.00 equals
// 10.04 but not 10.06. Text, size, weight and stretch must match exactly.
bool StepDraw::operator==(const StepDraw& other) const
{
    return text == other.text && std::abs(x - other.x) < 0.05 && std::abs(y - other.y) < 0.05 && size == other.size
        && bold == other.bold && stretch == other.stretch;
}

// GoogleTest finds this function by its name and argument type and uses it to show draws in
// failure messages.
void PrintTo(const StepDraw& draw, std::ostream* out)
{
    *out << '"' << draw.text.toStdString() << "\" @" << draw.x << "," << draw.y << " " << draw.size
         << (draw.bold ? "pt bold" : "pt");
    if (draw.stretch != 100)
        *out << " at " << draw.stretch << "% width";
}

void LegacyStepPagesFixture::SetUp()
{
    LegacyFixture::SetUp();
    printForReal({&printStrukPLNMendatarResi, &printStrukPLNMendatarNonSub, &printStrukPLNMenurun, &printStrukPLNMenurunLama});
    writeRegistryValue(RegistryRoot::LocalMachine, clientRegistryPath("TerminalID"), "TID", "T0001");
    // Must come before keysOf, which reads the time and voucher number back from the log.
    storePayment({});
    keysOf(QStringLiteral("123"));
}

void LegacyStepPagesFixture::storePayment(const StoredBill& bill, const QString& logId, const QString& srrn,
                                          bool withDetail)
{
    LogRow row = logRow(logId, QStringLiteral("10:20:30"), QStringLiteral("Payment"), QStringLiteral("PLN"),
                        QStringLiteral("131234567890"));
    row.voucherSn = srrn;
    row.referenceNo = QStringLiteral("REF") + logId;
    row.destination = QStringLiteral("INFO PLN ") + logId;
    // The qualified name selects DatabaseFixture's insertLog even if a class nearer to this one
    // declares its own.
    DatabaseFixture::insertLog(row);
    // Leaving here gives a log row without its detail row, for tests of that case.
    if (!withDetail)
        return;
    // The detail row repeats the log row's id, time and srrn, taken from the same variables so
    // that the two cannot drift apart.
    exec(QStringLiteral("Kavradb.db"), QStringLiteral("INSERT INTO tblAddDataTrxPLN VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
         {logId, row.time, bill.name, bill.billRef, srrn, bill.nonSubsidi, bill.tariff, bill.period, bill.meter, bill.fee,
          bill.bill, bill.total});
}

// Time and voucher number are read from the log, but the other keys are rebuilt with
// storePayment's patterns: id 124 gives REF124 and "INFO PLN 124". Change both methods together.
void LegacyStepPagesFixture::keysOf(const QString& logId, const QString& prefix)
{
    LegacyReceiptRecord& record = window->record;
    record.trxDateTime = scalar(QStringLiteral("Kavradb.db"),
                                QStringLiteral("SELECT Tanggal_Transaksi FROM tblTransactionLog WHERE LogID = ?"), {logId});
    record.logId = logId;
    record.voucherSn = scalar(QStringLiteral("Kavradb.db"), QStringLiteral("SELECT VoucherSN FROM tblTransactionLog WHERE LogID = ?"),
                              {logId});
    record.referenceNo = QStringLiteral("REF") + logId;
    record.customerId = QStringLiteral("131234567890");
    record.noTujuan = QStringLiteral("INFO PLN ") + logId;
    record.strukType = QStringLiteral("Payment");
    // The prefix is independent of the customer id above, so a test can vary it alone.
    GatewayExchange::instance().customerIdPrefix = prefix;
}

StepDraws LegacyStepPagesFixture::print(Member layout)
{
    // Drops earlier draws, so the returned list holds this layout's texts only, in the order they
    // were drawn.
    receipts().page.clear();
    layout(window->record);
    StepDraws draws;
    for (const RecordingPageSurface::Entry& entry : receipts().page.texts())
        draws.append({entry.text, entry.xMm(), entry.yMm(), entry.font.size, entry.font.bold, entry.font.stretch});
    return draws;
}

double LegacyStepPagesFixture::lineHeight(double size, bool bold)
{
    return PageFontMetrics::lineHeight({QStringLiteral("Courier New"), size, bold}) / PageSurface::TwipsPerMillimetre;
}

double LegacyStepPagesFixture::characterWidth(double size)
{
    return PageFontMetrics::characterWidth({QStringLiteral("Courier New"), size, false}) / PageSurface::TwipsPerMillimetre;
}

// Only the font settings of draw count, including its stretch; its own text and position are
// ignored. The text measured can thus be just a part of what was drawn.
double LegacyStepPagesFixture::textWidth(const QString& text, const StepDraw& draw)
{
    PageSurface::FontSetting font{QStringLiteral("Courier New"), draw.size, draw.bold};
    font.stretch = draw.stretch;
    return PageFontMetrics::textWidth(font, text) / PageSurface::TwipsPerMillimetre;
}

// Returns the first match in drawing order; a negative x accepts any column. A miss records a
// failure without stopping the test and returns the list's size, so the result must not be used as
// an index unchecked.
qsizetype LegacyStepPagesFixture::indexOf(const StepDraws& draws, const QString& text, double x)
{
    for (qsizetype i = 0; i < draws.size(); ++i)
        if (draws[i].text == text && (x < 0 || std::abs(draws[i].x - x) < 0.05))
            return i;
    ADD_FAILURE() << "no draw " << text.toStdString();
    return draws.size();
}

// Moves the matching draw and all those drawn after it, whatever their height on the page. With dy
// 4, a row at 20 goes to 24. If the text is not found, the list comes back unchanged.
StepDraws LegacyStepPagesFixture::shiftedFrom(StepDraws draws, const QString& text, double dy, double x)
{
    for (qsizetype i = indexOf(draws, text, x); i < draws.size(); ++i)
        draws[i].y += dy;
    return draws;
}

QString LegacyStepPagesFixture::writePdf(const QString& name, Member layout)
{
    QDir().mkpath(QStringLiteral(KAVRA_BINARY_DIR "/receipt-copies"));
    const QString path = QStringLiteral(KAVRA_BINARY_DIR "/receipt-copies/") + name;
    {
        // The surface is destroyed at the end of the block, before the path is returned, and the
        // recording page is the shared instance again by then.
        PdfPageSurface pdf(path);
        PageSurface::setInstance(&pdf);
        layout(window->record);
        PageSurface::setInstance(&receipts().page);
    }
    return path;
}

// Stores nothing in the database: it sets the shared token and gateway objects and two record
// keys. Fields not named here keep their earlier values.
void LegacyStepPagesFixture::fillTokenPurchase(const QString& logId)
{
    PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
    token.meterNumber = "12345678901";
    token.customerName = "BUDI UJICOBA             ";
    token.tariff = "R1  ";
    token.powerVa = "000001300";
    token.servicePhone = "000000000012345";
    token.ajRef = "AJ0123456789ABCDEF0123456789ABCD";
    token.tokenNumber = "12345678901234567890";
    token.infoText = "Informasi Hubungi Call Center 123";
    token.stampDuty = "0";
    token.vat = "600";
    token.streetLightTax = "123456";
    token.instalment = "50";
    token.powerPurchaseValue = "000001850000";
    token.kwh = "3225";
    // The loop goes through pointers, so all seven fields get the same digit from one place.
    for (QString* minor : {&token.adminMinor, &token.stampDutyMinor, &token.vatMinor, &token.streetLightTaxMinor,
                           &token.instalmentMinor, &token.powerPurchaseMinor, &token.kwhMinor})
        *minor = QStringLiteral("2");
    GatewayExchange::instance().adminFee = 2500;
    GatewayExchange::instance().amountToPay = 20000;
    GatewayExchange::instance().traceNo = 77; // another request's: never printed
    window->record.logId = logId;
    window->record.trxDateTime = QStringLiteral("2026-01-15 10:20:30");
}
