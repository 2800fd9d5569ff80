#pragma once

#include "LegacyFixture.h"

#include "legacy/LegacyReprintLayouts.h"

#include <QList>
#include <QString>

#include <ostream>

// One drawn text: its words, place in mm, size in points, weight and the width of its letters in
// percent. Places compare within 0.05 mm.
struct StepDraw
{
    QString text;
    double x = 0;
    double y = 0;
    double size = 10;
    bool bold = false;
    int stretch = 100;

    bool operator==(const StepDraw& other) const;
};
void PrintTo(const StepDraw& draw, std::ostream* out);
using StepDraws = QList<StepDraw>;

// The stored values of a postpaid payment.
struct StoredBill
{
    QString name = QStringLiteral("BUDI UJICOBA");
    QString billRef = QStringLiteral("BR777");
    QString nonSubsidi = QStringLiteral("1250000");
    QString tariff = QStringLiteral("R1/1300");
    QString period = QStringLiteral("1213-0114");
    QString meter = QStringLiteral("00012345-00012678");
    QString fee = QStringLiteral("1600");
    QString bill = QStringLiteral("100000");
    QString total = QStringLiteral("101600");
};

// The legacy window with the real postpaid layouts that step from line to line installed, the
// terminal id T0001 in the registry and one stored payment: LogID 123 at 2026-01-15 10:20:30,
// customer 131234567890, reference REF123, SRRN SRRN123456, No_Tujuan "INFO PLN 123".
class LegacyStepPagesFixture : public LegacyFixture
{
protected:
    using Member = LegacyLayout::Print;

    void SetUp() override;

    // A log row and, unless `withDetail` is false, its detail row.
    void storePayment(const StoredBill& bill, const QString& logId = QStringLiteral("123"),
                      const QString& srrn = QStringLiteral("SRRN123456"), bool withDetail = true);
    // The record and the prefix as the dispatcher leaves them for that log row.
    void keysOf(const QString& logId, const QString& prefix = QStringLiteral("13"));
    // Runs the layout on the window's record; its drawn texts.
    StepDraws print(Member layout);

    // Heights of one text line and the width of one character of "Courier New", in mm.
    static double lineHeight(double size, bool bold = false);
    static double characterWidth(double size);
    // How wide a text is drawn in the font of `draw`, in mm.
    static double textWidth(const QString& text, const StepDraw& draw);
    static QString traceText() { return QStringLiteral("123/T0001/15-Jan-26/10:20:30/PC-Kavra"); }
    static QString printTimeText() { return QStringLiteral("Tanggal Cetak : 15-01-26 10:30:00"); }

    // The draws of `draws` with those from the first one of `text` (at x when given) moved down.
    static StepDraws shiftedFrom(StepDraws draws, const QString& text, double dy, double x = -1);
    static qsizetype indexOf(const StepDraws& draws, const QString& text, double x = -1);

    // A prepaid token purchase as the prepaid reprint path leaves it: PrepaidTokenRecord (minor
    // digits "2"), amount paid 20,000 and fee 2,500, another request's trace number in
    // GatewayExchange, and the log row's LogID and time in the record.
    void fillTokenPurchase(const QString& logId);

    // Writes the layout's page into the build folder's receipt-copies/ as a PDF; its path.
    QString writePdf(const QString& name, Member layout);
};
