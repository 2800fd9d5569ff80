/*
 * Prints the prepaid token receipt on the line printer, either as a wide sheet with a stub beside
 * the receipt or as a one-column roll. The sale and the transaction list's copy each describe
 * their job in a PrepaidLptPrint, and both layouts hand their lines to runPrepaidLpt, which does
 * the set-up before them and the closing after them. Amounts come from the shared
 * PrepaidTokenRecord. Blank counts are kept in the shared ReceiptPadWidths, and the wide sheet
 * reads some of them again in later rows, so its rows cannot be reordered freely.
 */
#include "layouts/PrepaidCopyLpt.h"

#include "receipts/LayoutSteps.h"
#include "receipts/MainReceiptRecords.h"
#include "gateway/PlnPostpaidBill.h"
#include "layouts/PrepaidCopyTexts.h"
#include "core/PrepaidTokenRecord.h"
#include "receipts/ReceiptTexts.h"
#include "core/Settings.h"
#include "receipts/StoredReceiptRow.h"
#include "core/TextNumbers.h"
#include "core/WindowHelpers.h"

using namespace PrepaidCopyTexts;

namespace {

// This separator brings two blanks of its own after "Rp.", which the ": Rp." of the wide sheet's
// right-hand column does not have.
const QString AmountSeparator = QStringLiteral(": Rp.  ");
const QString TextSeparator = QStringLiteral(": ");

// Blanks that right-align an amount text measured on `measured`, kept in `pad`.
QString padded(const QString& text, const QString& measured, qint16& pad)
{
    // `pad` refers to a field of ReceiptPadWidths, so the count outlives this call: the wide sheet
    // measures padAdmin and padPowerPurchase in one row and uses them again in a later one.
    pad = getStrukPadding(measured);
    return QString(pad, QLatin1Char(' ')) + text;
}

// The usual case, where the printed text is also the measured one. The three-argument form serves
// amounts that are aligned by a different text than the one printed.
QString padded(const QString& text, qint16& pad)
{
    return padded(text, text, pad);
}

// Takes a count that an earlier row has kept instead of measuring the new text, so the two rows
// get the same number of blanks even if their texts differ in length.
QString blanks(qint16 count)
{
    return QString(count, QLatin1Char(' '));
}

QString tariffPower()
{
    const PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
    // signedText keeps a place for the sign in front, a blank for zero and above, and mid(1) cuts
    // it off. Tariff "R1" with a power of 1300 goes from " 1300" to "R1/1300 VA".
    return token.tariff + QStringLiteral("/") + signedText(numericValue(token.powerVa)).mid(1) + QStringLiteral(" VA");
}

// RP TOKEN on every copy: the token's value in the form of its own minor digit, as its blank count
// is measured, so that the stub and the receipt show one amount.
QString tokenValueText()
{
    return powerPurchaseText(isHundredths(PrepaidTokenRecord::instance().powerPurchaseMinor));
}

// The trace number read as a number (a text that is none fails the statement that prints it).
double traceNumber(const QString& traceSource)
{
    return convertToDouble(traceSource);
}

// Terminal id, date and time are read from the footer, so runPrepaidLpt must have filled it before
// a layout gets here. `lastField` is what tells the stub's line from the receipt's.
QString prepaidTrace(const ReceiptFooter& footer, const QString& logIdText, const QString& lastField)
{
    return traceLine(logIdText, footer.terminalId, footer.footerDate, footer.footerTime, lastField);
}

// PPj measures its pad on its printed text, but the sale's receipt measures a zero in hundredths
// on "0.00", so that amount ends one place further right.
QString streetLightMeasured(const PrepaidLptPrint& print, const QString& printed)
{
    const PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
    // The result is used for measuring only; the caller still prints its own text. A copy, a
    // whole-units amount or a value other than zero is measured on what it prints.
    if (print.firstPrint() && isHundredths(token.streetLightTaxMinor) && storedValue(token.streetLightTax) == 0)
        return QStringLiteral("0.00");
    return printed;
}

// The frame both line-printer layouts share: page set-up, hourglass, trace fields, outlet profile,
// port; at the end the port closed, the normal pointer and the postpaid bill emptied.
template <typename WriteLines>
void runPrepaidLpt(const PrepaidLptPrint& print, const QString& datePattern, WriteLines&& writeLines)
{
    ReceiptWindowRecords& records = print.records;
    // `print` is const, but it holds the window's records by reference, so the fields written
    // below stay in that window's footer after the print.
    ReceiptFooter& footer = records.footer;
    LinePrinterSteps run;
    LineWriter& lpt = run.writer();
    // The page steps come before anything is sent to the port. The wide sheet goes through
    // setNarrowPage as well, since both layouts share this frame.
    run([&] { records.pageSetup.preparePage(); });
    run([&] { records.pageSetup.setNarrowPage(); });
    // Has to run before writeLines, whose trace line near the end takes its date, time and
    // terminal id from the footer.
    fillPrepaidTraceFields(
        run, PrepaidTraceFields{footer.footerDate, footer.footerTime, footer.terminalId, print.storedDateTime},
        datePattern);
    // The outlet name must be in the footer before the lines are written, because the wide sheet's
    // right-hand trace line ends with it.
    run([&] { readProfile(footer.outletName, footer.outletAddress); });
    run([&] { lpt.open(); });
    writeLines(run, lpt);
    // Closes the run before the bill is emptied, so nothing is cleared while lines are still being
    // written.
    run.finish();
    // Calling an empty std::function throws, so a print without a clearing function skips this
    // step.
    if (print.clearPostpaidBill)
        run([&] { print.clearPostpaidBill(); });
}

// The transaction list's copy: the main window's records, the reprinted row's date.
PrepaidLptPrint mainWindowCopy(const QString& copyMark, const QString& traceSource)
{
    // The mark is stored even when it is an empty text: the optional then holds a value,
    // firstPrint() is false and the copy's forms are used.
    return PrepaidLptPrint{MainReceiptRecords::window(), copyMark, traceSource,
                           MainReceiptRecords::row().storedDateTime,
                           [] { PlnPostpaidBill::instance().clearBill(); }};
}

} // namespace

// The result refers to `records` without owning it, so the window's records must live until the
// print has ended.
PrepaidLptPrint prepaidSalePrint(ReceiptWindowRecords& records, std::function<void()> clearPostpaidBill)
{
    // The missing mark is what makes firstPrint() true; there is no separate flag for the sale.
    // Trace number and date come from the sale, not from a stored row.
    return PrepaidLptPrint{records, std::nullopt, saleTraceNumberText(), saleDateTimeText(), std::move(clearPostpaidBill)};
}

void printPrepaidReceiptCopyLptWide(const QString& copyMark, const QString& traceSource)
{
    printPrepaidReceiptLptWide(mainWindowCopy(copyMark, traceSource));
}

void printPrepaidReceiptCopyLptNarrow(const QString& copyMark, const QString& traceSource)
{
    printPrepaidReceiptLptNarrow(mainWindowCopy(copyMark, traceSource));
}

// Builds each row across the sheet in one print call: the stub from the left edge, the receipt's
// identification from about column 48 and its amounts from about column 105. A row shorter than
// that simply leaves the later columns out.
void printPrepaidReceiptLptWide(const PrepaidLptPrint& print)
{
    // The pattern applies to the wide sheet only; the roll prints "dd-mm-yyyy" for sale and copy
    // alike.
    const QString datePattern = print.firstPrint() ? QStringLiteral("dd-mm-yyyy") : QStringLiteral("dd-mmm-yyyy");
    runPrepaidLpt(print, datePattern, [&](LayoutSteps& run, LineWriter& lpt) {
        const PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
        ReceiptPadWidths& pads = ReceiptPadWidths::instance();
        // Sends the line spacing as a line of its own, because print ends the line while printKeep
        // leaves it open.
        const auto spacingLine = [&] { run([&] { lpt.print({EscP::lineSpacing(5)}); }); };
        // The tax texts are made once here and used in both the stub and the amount column, so the
        // two cannot show different amounts.
        const QString stampDuty = lineTaxText(token.stampDutyMinor, storedValue(token.stampDuty));
        const QString vat = lineTaxText(token.vatMinor, storedValue(token.vat));
        const QString streetLightTax = lineTaxText(token.streetLightTaxMinor, storedValue(token.streetLightTax));
        // Kept as a number because the instalment's label and its amount text are both chosen by
        // it.
        const double instalmentValue = storedValue(token.instalment);
        const QString instalment = lineInstalmentText(token.instalmentMinor, instalmentValue);

        run([&] { lpt.print({EscP::lineSpacing(5)}); });
        run([&] {
            lpt.print({EscP::condensed, EscP::boldOn, "PEMBELIAN LISTRIK PRABAYAR", EscP::cancelCondensed, Tab(40),
                       "STRUK PEMBELIAN LISTRIK PRABAYAR"});
        });
        run([&] {
            // The sale still prints a line here, holding nothing but the codes. It switches off
            // the title's bold and keeps the rows below at the same height as on a copy.
            if (print.copyMark)
                lpt.print({EscP::condensed, EscP::boldOff,
                           *print.copyMark + QString(35, QLatin1Char(' ')) + *print.copyMark});
            else
                lpt.print({EscP::condensed, EscP::boldOff});
        });
        run([&] { lpt.print({EscP::lineSpacing(6)}); });
        run([&] {
            const bool hundredths = isHundredths(token.adminMinor);
            // Sets padAdmin for this row and for the stub's ADMIN BANK row further down, which
            // does not measure again. This row must therefore stay ahead of that one.
            const QString admin = padded(adminFeeText(hundredths), pads.padAdmin);
            lpt.print({EscP::condensed, "NO METER     ", TextSeparator, token.meterNumber, Tab(48), "NO METER     ",
                       TextSeparator, EscP::condensed, token.meterNumber, Tab(104), EscP::condensed, " ADMIN BANK  ",
                       ": Rp.", admin});
        });
        spacingLine();
        run([&] {
            const QString amount = padded(stampDuty, pads.padStampDuty);
            // The amount labels line up although the tabs differ, because the labels bring their
            // own blanks: 105 with none here, 104 with one before ADMIN BANK, 103 with two before
            // JML KWH.
            lpt.print({EscP::condensed, "NAMA         ", TextSeparator, token.customerName, Tab(48), "NAMA         ",
                       TextSeparator, token.customerName, Tab(105), "METERAI     ", ": Rp.", amount});
        });
        spacingLine();
        run([&] {
            const QString tariff = tariffPower();
            // padColumn is scratch space shared by PPn, PPj, instalment and kWh. Each of them sets
            // it just before printing, so its value means nothing to a later row.
            const QString amount = padded(vat, pads.padColumn);
            lpt.print({EscP::condensed, "TARIF/DAYA   ", TextSeparator, tariff, Tab(48), "TARIF/DAYA   ", TextSeparator,
                       tariff, Tab(105), "PPn         ", ": Rp.", amount});
        });
        spacingLine();
        run([&] {
            const QString amount = padded(streetLightTax, streetLightMeasured(print, streetLightTax), pads.padColumn);
            lpt.print({EscP::condensed, "AJ REF       ", TextSeparator, token.ajRef, Tab(48), "AJ REF       ",
                       TextSeparator, token.ajRef, Tab(105), "PPj         ", ": Rp.", amount});
        });
        spacingLine();
        run([&] {
            // Prints the fee in hundredths whatever its minor digit says, behind the blanks
            // measured in the NO METER row on the form that digit chose.
            const QString admin = blanks(pads.padAdmin) + adminFeeText(true);
            const QString amount = padded(instalment, pads.padColumn);
            lpt.print({EscP::condensed, "ADMIN BANK   ", AmountSeparator, admin, Tab(104), EscP::condensed, EscP::boldOff,
                       " ANGSURAN   ", " : Rp.", amount});
        });
        spacingLine();
        run([&] {
            const QString stamp = padded(stampDuty, pads.padStampDuty);
            // Here the amount paid is its whole-units text with a literal ".00" added and no
            // padding, unlike the stub's RP BAYAR row, which is padded through padAmountPaid.
            const QString paid = amountPaidText(false) + QStringLiteral(".00");
            // Also leaves padPowerPurchase ready for the stub's RP TOKEN row below.
            const QString power = padded(tokenValueText(), pads.padPowerPurchase);
            lpt.print({EscP::condensed, "METERAI      ", AmountSeparator, stamp, Tab(48), "RP BAYAR    ", " : RP.  ",
                       EscP::condensed, paid, Tab(104), EscP::condensed, " RP TOKEN    ", ": Rp.", power});
        });
        spacingLine();
        run([&] { lpt.print({EscP::condensed, "PPn          ", AmountSeparator, padded(vat, pads.padColumn)}); });
        spacingLine();
        run([&] {
            lpt.print({EscP::condensed, "PPj          ", AmountSeparator,
                       padded(streetLightTax, streetLightMeasured(print, streetLightTax), pads.padColumn)});
        });
        spacingLine();
        run([&] {
            // The label text takes the place of both label and separator, so no AmountSeparator is
            // passed here.
            lpt.print({EscP::condensed, lineInstalmentLabel(token.instalmentMinor, instalmentValue),
                       padded(instalment, pads.padColumn)});
        });
        spacingLine();
        run([&] {
            // Relies on the count kept by the RP BAYAR row above. The same text was measured
            // there, so both amounts get equal blanks.
            const QString power = blanks(pads.padPowerPurchase) + tokenValueText();
            // The sale's receipt prints a zero kWh of whole units after the blanks of " 0", without
            // switching the print.
            if (print.firstPrint() && !isHundredths(token.kwhMinor) && storedValue(token.kwh) == 0) {
                const QString kwh = padded(QStringLiteral("0"), signedText(0.0), pads.padColumn);
                lpt.print({EscP::condensed, "RP TOKEN     ", AmountSeparator, power, Tab(103), "  JML KWH     ", ":    ",
                           kwh});
                // Leaves this step only; the spacing line and the rest of the sheet still follow.
                return;
            }
            const QString kwh = padded(lineKwhText(token.kwhMinor), pads.padColumn);
            lpt.print({EscP::condensed, "RP TOKEN     ", AmountSeparator, power, Tab(103), EscP::condensed, EscP::boldOff,
                       "  JML KWH     ", ":    ", kwh});
        });
        spacingLine();
        run([&] {
            // Builds the stub's amount. The same line then goes on at column 48 with the token in
            // bold and normal width, for the receipt's side.
            const QString paid = padded(amountPaidText(isHundredths(token.stampDutyMinor)), pads.padAmountPaid);
            lpt.print({EscP::condensed, "RP BAYAR     ", AmountSeparator, paid, Tab(48), EscP::cancelCondensed,
                       EscP::boldOn, "TOKEN : ", tokenGroups()});
        });
        spacingLine();
        // The line before ended in bold, so bold is switched off before the stub's own token is
        // printed.
        run([&] { lpt.print({EscP::condensed, EscP::boldOff, "TOKEN        ", TextSeparator, tokenGroups()}); });
        spacingLine();
        run([&] { lpt.print({EscP::condensed, Tab(90), "TERIMA KASIH"}); });
        spacingLine();
        // Tab and blanks add up: 50 blanks from column 30 start the text near column 80. The
        // service line below does the same with 35 + 48 = 83.
        run([&] { lpt.print({EscP::condensed, Tab(30), QString(50, QLatin1Char(' ')), token.infoText}); });
        spacingLine();
        run([&] {
            lpt.print({EscP::condensed, Tab(35), QString(48, QLatin1Char(' ')), "INFORMASI HUB: ", servicePhoneNumber()});
        });
        spacingLine();
        run([&] {
            const ReceiptFooter& footer = print.records.footer;
            // Converted inside the step, so a trace text that is no number fails this line alone.
            // The sign's blank is kept here, while the roll trims it.
            const QString logId = signedText(traceNumber(print.traceSource));
            lpt.print({prepaidTrace(footer, logId, TraceLineTerminalMark), Tab(47),
                       prepaidTrace(footer, logId, footer.outletName)});
        });
        // Each round sends one spacing line and one empty line, to feed the sheet after the trace
        // line.
        for (int feed = 0; feed < 2; ++feed) {
            spacingLine();
            run([&] { lpt.print(); });
        }
    });
}

// Writes a single column. Most lines are left open by printKeep and ended by the spacing line that
// follows, so removing a spacing step would run two lines together.
void printPrepaidReceiptLptNarrow(const PrepaidLptPrint& print)
{
    runPrepaidLpt(print, QStringLiteral("dd-mm-yyyy"), [&](LayoutSteps& run, LineWriter& lpt) {
        const PrepaidTokenRecord& token = PrepaidTokenRecord::instance();
        ReceiptPadWidths& pads = ReceiptPadWidths::instance();
        if (print.firstPrint())
            run([&] { lpt.print({EscP::lineSpacing(5)}); });
        run([&] {
            lpt.print({EscP::condensed, EscP::boldOn, " PEMBELIAN LISTRIK PRABAYAR", EscP::condensed, EscP::boldOff,
                       print.copyMark.value_or(QString())});
        });
        run([&] { lpt.print({EscP::lineSpacing(6)}); });
        // `value` is a callable rather than a text, so that the record is read within the step
        // that prints it.
        const auto textLine = [&](const QString& label, const auto& value) {
            run([&] { lpt.printKeep({EscP::condensed, label, TextSeparator, value()}); });
            run([&] { lpt.print({EscP::lineSpacing(5)}); });
        };
        const auto amountPiece = [&](const QString& label, const auto& piece) {
            run([&] { lpt.printKeep({EscP::condensed, label, AmountSeparator, piece()}); });
            run([&] { lpt.print({EscP::lineSpacing(5)}); });
        };
        textLine(QStringLiteral("NO METER     "), [&] { return token.meterNumber; });
        textLine(QStringLiteral("NAMA         "), [&] { return token.customerName; });
        textLine(QStringLiteral("TARIF/DAYA   "), tariffPower);
        // This label is 10 characters long and the others 13, so the reference starts three places
        // further left and has that much more room.
        textLine(QStringLiteral("AJ REF    "), [&] { return token.ajRef.trimmed(); });
        amountPiece(QStringLiteral("RP BAYAR     "),
                    [&] { return padded(amountPaidText(isHundredths(token.stampDutyMinor)), pads.padAmountPaid); });
        amountPiece(QStringLiteral("ADMIN BANK   "), [&] {
            // Measures one form and prints the other, as the wide stub does: the blanks follow the
            // fee's minor digit, the printed text is in hundredths.
            return padded(adminFeeText(true), adminFeeText(isHundredths(token.adminMinor)), pads.padAdmin);
        });
        amountPiece(QStringLiteral("METERAI      "), [&] {
            return padded(lineTaxText(token.stampDutyMinor, storedValue(token.stampDuty)), pads.padStampDuty);
        });
        amountPiece(QStringLiteral("PPn          "),
                    [&] { return padded(lineTaxText(token.vatMinor, storedValue(token.vat)), pads.padColumn); });
        amountPiece(QStringLiteral("PPj          "), [&] {
            const QString amount = lineTaxText(token.streetLightTaxMinor, storedValue(token.streetLightTax));
            return padded(amount, streetLightMeasured(print, amount), pads.padColumn);
        });
        run([&] {
            const double value = storedValue(token.instalment);
            const QList<LineItem> items{EscP::condensed, lineInstalmentLabel(token.instalmentMinor, value),
                                        padded(lineInstalmentText(token.instalmentMinor, value), pads.padColumn)};
            // The sale's receipt ends a whole-units ANGSURAN line before its spacing.
            if (print.firstPrint() && !isHundredths(token.instalmentMinor))
                lpt.print(items);
            else
                lpt.printKeep(items);
        });
        // After an open ANGSURAN line this ends it; after the sale's whole-units line, already
        // ended, it adds a spacing line of its own.
        run([&] { lpt.print({EscP::lineSpacing(5)}); });
        amountPiece(QStringLiteral("RP TOKEN     "), [&] { return padded(tokenValueText(), pads.padPowerPurchase); });
        run([&] {
            const bool hundredths = isHundredths(token.kwhMinor);
            // The hundredths form has one blank more after the colon than the whole-units form.
            const QString separator = hundredths ? QStringLiteral(":      ") : QStringLiteral(":     ");
            if (print.firstPrint() && !hundredths) {
                // The sale's receipt: a zero as " 0", ended before the spacing line; any other
                // amount takes the spacing on its own line.
                const double kwh = storedValue(token.kwh);
                // Zero bypasses lineKwhText and prints as signedText gives it, " 0" with the
                // sign's blank; other amounts take the usual form.
                const QString amount = kwh == 0 ? signedText(kwh) : lineKwhText(token.kwhMinor);
                const QList<LineItem> items{EscP::condensed, "JML KWH      ", separator, padded(amount, pads.padColumn)};
                if (kwh == 0)
                    lpt.print(items);
                else
                    lpt.printKeep(items);
                // Without this return the sale's whole-units line would be printed a second time
                // by the common statement below.
                return;
            }
            lpt.print({EscP::condensed, "JML KWH      ", separator, padded(lineKwhText(token.kwhMinor), pads.padColumn)});
        });
        run([&] { lpt.print({EscP::lineSpacing(5)}); });
        run([&] { lpt.printKeep({EscP::condensed, EscP::boldOff, "TOKEN        ", TextSeparator, tokenGroups()}); });
        run([&] { lpt.print({EscP::lineSpacing(5)}); });
        run([&] { lpt.print({EscP::lineSpacing(5)}); });
        run([&] { lpt.printKeep({EscP::condensed, Tab(8), "TERIMA KASIH"}); });
        run([&] { lpt.print({EscP::lineSpacing(5)}); });
        run([&] { lpt.printKeep({EscP::condensed, token.infoText}); });
        run([&] { lpt.print({EscP::lineSpacing(5)}); });
        run([&] { lpt.printKeep({EscP::condensed, Tab(5), "INFORMASI HUB: ", servicePhoneNumber()}); });
        run([&] { lpt.print({EscP::lineSpacing(5)}); });
        run([&] {
            // Trimming removes the sign's blank, so 4711 prints as "4711" at the very start of the
            // line and not as " 4711".
            const QString logId = signedText(traceNumber(print.traceSource)).trimmed();
            lpt.printKeep({prepaidTrace(print.records.footer, logId, TraceLineTerminalMark)});
        });
        run([&] { lpt.print({EscP::lineSpacing(5)}); });
        run([&] { lpt.print(); });
        // With the empty line just before the loop, five empty lines follow the trace line.
        for (int feed = 0; feed < 4; ++feed) {
            run([&] { lpt.print({EscP::lineSpacing(5)}); });
            run([&] { lpt.print(); });
        }
    });
}
