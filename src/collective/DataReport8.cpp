/*
 * Lays out, fills and shows the collective report, and adds up the amounts and counts its footing
 * prints. The constructor builds five bands of named controls; KolektifReportFigures::addRows
 * reduces rows to sums and counts; fill writes those and the heading into labels looked up by
 * name; show hands the layout and the rows to the viewer. fill has to run before show, since the
 * labels it writes start out empty. The detail fields are bound to columns by name, and their
 * amounts are stored text that reportAmountText formats.
 */
#include "collective/DataReport8.h"

#include "core/KavraError.h"
#include "platform/ReportView.h"
#include "core/TextNumbers.h"

namespace {

ReportFont arial(double size, bool bold = false, bool underline = false)
{
    return ReportFont{QStringLiteral("Arial"), size, bold, underline};
}

ReportControl label(const char* name, int left, int top, int width, int height, const QString& text,
                    Qt::Alignment alignment = Qt::AlignLeft, ReportFont font = arial(8.25))
{
    return reportLabel(QString::fromLatin1(name), left, top, width, height, text, alignment, font);
}

ReportControl rule(const char* name, int left, int top, int width)
{
    return reportRule(QString::fromLatin1(name), left, top, width);
}

// Every detail field sits at the top of its band with the same height, so only the horizontal
// place varies. Amount columns are right-aligned and get reportAmountText as their format; the
// others get none.
ReportControl field(const char* name, int left, int width, const char* column, bool amount = false)
{
    ReportControl control = reportField(QString::fromLatin1(name), QString::fromLatin1(column), left, 0, width, 240,
                                        amount ? Qt::AlignRight : Qt::AlignLeft, arial(8.25));
    if (amount)
        control.format = reportAmountText;
    return control;
}

QString sumText(double value)
{
    return formatNumber(value, QStringLiteral("##,##0"));
}

} // namespace

// Blank text comes back unchanged, so a missing amount stays blank instead of turning into 0.
// Otherwise grouping commas are removed before the number is read, and the sign is shown by
// parentheses: a stored "-1,250,000" is read as -1250000, grouped as 1,250,000 and returned as
// (1,250,000).
QString reportAmountText(const QString& stored)
{
    if (stored.trimmed().isEmpty())
        return stored;
    const double value = numericValue(stored.trimmed().remove(QLatin1Char(',')));
    const QString grouped = formatNumber(qAbs(value), QStringLiteral("#,##0"));
    return value < 0 ? QLatin1Char('(') + grouped + QLatin1Char(')') : grouped;
}

// Adds to whatever the figures already hold, so a new report needs a fresh KolektifReportFigures.
// Columns are looked up once by name, before the loop; without a status column no row passes the
// status test and the figures stay as they were.
void KolektifReportFigures::addRows(const ReportRows& rows)
{
    const int status = rows.columnIndex(QStringLiteral("status"));
    const int tagihan = rows.columnIndex(QStringLiteral("tagihan"));
    const int denda = rows.columnIndex(QStringLiteral("denda"));
    const int adminBank = rows.columnIndex(QStringLiteral("adminBank"));
    const int totalTagihan = rows.columnIndex(QStringLiteral("totalTagihan"));
    // A missing column, or a row too short for it, counts as 0 instead of reading past the row's
    // end.
    auto number = [](const QStringList& row, int column) {
        return column >= 0 && column < row.size() ? numericValue(row[column]) : 0.0;
    };
    auto countUp = [](qint16& counter) { counter = roundToInt16(double(counter) + 1); };
    for (const QStringList& row : rows.values) {
        const QString rowStatus = status >= 0 && status < row.size() ? row[status] : QString();
        // The match is exact, and a row of another status adds neither to the counts nor to the
        // sums.
        if (rowStatus != QLatin1String("BL") && rowStatus != QLatin1String("L") && rowStatus != QLatin1String("BB"))
            continue;
        // BL rows are counted only here: statuses BL, L, L, BB give 4 listed, 2 in the second
        // count and 1 in the third.
        countUp(reportCountListed);
        if (rowStatus == QLatin1String("L"))
            countUp(reportCountSecond);
        else if (rowStatus == QLatin1String("BB"))
            countUp(reportCountThird);
        reportSumTagihan += number(row, tagihan);
        reportSumDenda += number(row, denda);
        reportSumAdminBank += number(row, adminBank);
        // Rounding at each step makes the result depend on the steps: two rows of 2.5 give 2, then
        // 4.5 rounded to 4, while rounding their sum once would give 5. The three sums above keep
        // their fractions.
        reportSumTotalTagihan = roundHalfEven(reportSumTotalTagihan + number(row, totalTagihan));
    }
}

DataReport8::DataReport8()
{
    report.caption = QStringLiteral("DataReport8");
    report.width = 10950;
    const ReportFont heading = arial(8.25, false, true);
    // The control names are the keys fill uses, so a label renamed here must be renamed there too.
    // Sums in the footing end under their column headings: the TAGIHAN heading ends at 4032 + 870
    // = 4902 and lblDenda at 3456 + 1443 = 4899.
    report.sections = {
        {ReportBand::ReportHeader, QStringLiteral("Section4"), 1800, true,
         {
             label("Label9", 7488, 0, 3180, 285, QStringLiteral("DAFTAR PELANGGAN KOLEKTIF TETAP"), Qt::AlignRight,
                   arial(9.75, true)),
             label("Label10", 144, 0, 1875, 285, QStringLiteral("Kavra"), Qt::AlignLeft, arial(12, true)),
             label("Label11", 144, 288, 3885, 285, QStringLiteral("Kavra - Payment Point Online Bank (PPOB)"),
                   Qt::AlignLeft, arial(9.75)),
             label("Label13", 144, 1440, 1590, 285, QStringLiteral("NAMA KOLEKTOR   :")),
             rule("Line2", 144, 576, 4605),
             label("Label15", 1728, 1440, 2025, 285, {}),
             label("Label12", 144, 1152, 1590, 285, QStringLiteral("ALAMAT PPOB        :")),
             label("Label14", 1728, 1152, 2745, 285, {}),
             label("Label28", 144, 864, 1590, 285, QStringLiteral("NAMA PPOB            :")),
             label("Label29", 1728, 864, 2460, 285, {}),
             label("Label30", 8496, 1440, 1155, 285, QStringLiteral("TERMINALID   :")),
             label("Label31", 9648, 1440, 1005, 285, {}),
         }},
        {ReportBand::PageHeader, QStringLiteral("Section2"), 528, true,
         {
             label("Label1", 720, 144, 1305, 240, QStringLiteral("ID PELANGGAN"), Qt::AlignLeft, heading),
             label("Label2", 2016, 144, 1305, 240, QStringLiteral("NAMA"), Qt::AlignLeft, heading),
             label("Label4", 4032, 144, 870, 240, QStringLiteral("TAGIHAN"), Qt::AlignRight, heading),
             rule("Line3", 144, 0, 10650),
             rule("Line1", 144, 432, 10512),
             label("Label6", 5184, 144, 1020, 240, QStringLiteral("ADMIN BANK"), Qt::AlignRight, heading),
             label("Label7", 6624, 144, 1290, 240, QStringLiteral("TOTAL TAGIHAN"), Qt::AlignRight, heading),
             label("Label8", 8064, 144, 1155, 240, QStringLiteral("STD METER"), Qt::AlignLeft, heading),
             label("Label17", 9792, 144, 720, 240, QStringLiteral("STATUS"), Qt::AlignLeft, heading),
             label("Label26", 144, 144, 435, 240, QStringLiteral("No:"), Qt::AlignLeft, heading),
         }},
        {ReportBand::Detail, QStringLiteral("Section1"), 402, true,
         {
             field("txtcustomerID", 720, 1155, "customerID"),
             field("txtnama", 2016, 1440, "nama"),
             field("txttagihan", 3600, 1296, "tagihan", true),
             field("txtadminBank", 5184, 1020, "adminBank", true),
             field("txtTotalTagihan", 6624, 1290, "TotalTagihan", true),
             field("txtstandMeter", 8064, 1725, "standMeter"),
             field("txtalamat", 9936, 570, "status"),
             field("txtnoKolektif", 144, 420, "noKolektif"),
         }},
        {ReportBand::PageFooter, QStringLiteral("Section3"), 570, true,
         {
             label("Label23", 288, 288, 3165, 195, {}),
             label("Label27", 7632, 288, 3030, 195, {}, Qt::AlignRight),
         }},
        {ReportBand::ReportFooter, QStringLiteral("Section5"), 1965, true,
         {
             rule("Line4", 144, 0, 10650),
             label("lblDenda", 3456, 144, 1443, 285, {}, Qt::AlignRight),
             // The penalties' sum under the bank charges' sum, right edges aligned and captioned, so
             // that bills, charges and penalties read as the three parts of the whole.
             label("lblAdminBank", 5040, 864, 1161, 285, {}, Qt::AlignRight),
             label("lblTotalTagihan", 5040, 144, 1161, 285, {}, Qt::AlignRight),
             label("lbl", 6336, 144, 1590, 285, {}, Qt::AlignRight),
             label("Function1", 2592, 1296, 720, 300, {}, Qt::AlignRight),
             label("Label18", 1728, 144, 1155, 285, QStringLiteral("TOTAL"), Qt::AlignRight),
             label("Label19", 144, 720, 2448, 288, QStringLiteral("TOTAL LUNAS (L)                   :")),
             label("Label20", 144, 1296, 2445, 285, QStringLiteral("TOTAL SELURUH                     :")),
             label("Label21", 2592, 432, 720, 285, {}, Qt::AlignRight),
             label("Label22", 2592, 720, 711, 300, {}, Qt::AlignRight),
             label("Label24", 2592, 1008, 720, 285, {}, Qt::AlignRight),
             label("Label25", 144, 1008, 2448, 285, QStringLiteral("TOTAL BELUM BAYAR (BB)   :")),
             label("Label3", 3456, 864, 1584, 285, QStringLiteral("TOTAL DENDA"), Qt::AlignRight),
         }},
    };
}

// The sums go by where a label stands, not by its name: lblDenda, under the TAGIHAN heading, takes
// the bills; lblAdminBank, beside TOTAL DENDA, the penalties; lblTotalTagihan, under ADMIN BANK,
// the bank charges; lbl, under TOTAL TAGIHAN, the whole. Pairing them by name would print sums
// under the wrong headings.
void DataReport8::fill(const KolektifReportFigures& figures, const KolektifReportHeading& heading, int rowCount)
{
    report.setText(QStringLiteral("lblDenda"), sumText(figures.reportSumTagihan));
    report.setText(QStringLiteral("lblAdminBank"), sumText(figures.reportSumDenda));
    report.setText(QStringLiteral("lblTotalTagihan"), sumText(figures.reportSumAdminBank));
    report.setText(QStringLiteral("lbl"), sumText(figures.reportSumTotalTagihan));
    // Each count stands beside the caption that names it.
    report.setText(QStringLiteral("Label22"), QString::number(figures.reportCountSecond));
    report.setText(QStringLiteral("Label24"), QString::number(figures.reportCountThird));
    // The caller's row count is printed here, not reportCountListed, which leaves out rows of
    // other statuses.
    report.setText(QStringLiteral("Function1"), formatNumber(rowCount, QStringLiteral("#,##0")));
    report.setText(QStringLiteral("Label15"), heading.picName.toUpper());
    report.setText(QStringLiteral("Label29"), heading.outletName);
    report.setText(QStringLiteral("Label14"), heading.outletAddress);
    report.setText(QStringLiteral("Label31"), heading.terminalId);
    const QDate& d = heading.printedOn;
    // The day is padded to two digits and the month is the English abbreviation, so 5 March 2024
    // starts with 05 and ends with 2024.
    report.setText(QStringLiteral("Label23"),
                   QStringLiteral("Tanggal Cetak: %1/%2/%3")
                       .arg(d.day(), 2, 10, QLatin1Char('0'))
                       .arg(englishMonthAbbreviation(d.month()))
                       .arg(d.year(), 4, 10, QLatin1Char('0')));
    report.setText(QStringLiteral("Label27"), QStringLiteral("Kavra Client Ver.") + heading.version);
}

void DataReport8::show(const ReportRows& rows, const std::function<ProgramFiles()>& programFiles)
{
    m_pageSetup.setNarrowPage();
    ReportShowOptions options;
    options.modal = true;
    options.topMost = true;
    // The callback holds this, so the DataReport8 must outlive the report window.
    options.activated = [this] { m_pageSetup.setNarrowPage(); };
    options.programFiles = programFiles;
    ReportView::show(report, rows, options);
}
