/*
 * Describes the two recap reports as bands of labels, data fields and rules, and hands them with
 * their rows to the report view. Headings and totals arrive as finished texts inside the
 * definition, while detail figures travel separately in a ReportRows table and meet their fields
 * by column name. The monthly rows are formatted on the way, whereas the daily rows keep the log's
 * own texts apart from unreported balances. The show functions join definition, rows and window
 * options, and each report has its own page set-up, kept for the life of the program.
 */
#include "translog/RecapReportLayouts.h"

#include "platform/PageSetup.h"
#include "platform/ReportView.h"
#include "core/ListFormats.h"
#include "core/ResultSet.h"
#include "core/TextNumbers.h"

namespace {

// Positions and sizes are in twips, 1440 to the inch. Left, top, width and height are plain ints
// in a row, so a swapped pair compiles and shows up just as a misplaced control. Font properties
// other than the size keep the ReportFont defaults.
ReportControl label(const char* name, int left, int top, int width, int height, double size, const QString& text,
                    Qt::Alignment alignment = Qt::AlignLeft)
{
    ReportFont font;
    font.size = size;
    return reportLabel(QString::fromLatin1(name), left, top, width, height, text, alignment, font);
}

// The page footers' print date and version line are italic.
ReportControl italicLabel(const char* name, int left, int top, int width, int height, double size, const QString& text,
                          Qt::Alignment alignment = Qt::AlignLeft)
{
    ReportControl control = label(name, left, top, width, height, size, text, alignment);
    // Set on the finished control because label() passes on no font property but the size.
    control.font.italic = true;
    return control;
}

// The column text is what ties the control to its data: it has to match an entry of
// ReportRows::columns, which the compiler cannot check. The control's own name plays no part in
// choosing the column.
ReportControl field(const char* name, const char* column, int left, int top, int width, int height, double size,
                    Qt::Alignment alignment = Qt::AlignLeft)
{
    ReportFont font;
    font.size = size;
    return reportField(QString::fromLatin1(name), QString::fromLatin1(column), left, top, width, height, alignment, font);
}

ReportControl rule(const char* name, int left, int top, int width)
{
    return reportRule(QString::fromLatin1(name), left, top, width);
}

// The controls are taken by value and moved into the section, so a list written in place at the
// call is not copied again here.
ReportSection section(ReportBand band, const char* name, int height, QList<ReportControl> controls)
{
    ReportSection s;
    s.band = band;
    s.name = QString::fromLatin1(name);
    s.height = height;
    s.controls = std::move(controls);
    return s;
}

// Short form that keeps the control tables below readable. Figures use it so that their last
// digits line up whatever their length.
constexpr Qt::Alignment Right = Qt::AlignRight;

// One page set-up object per report, created on first use and kept, as each report holds its own.
PageSetup& monthlyPageSetup()
{
    // The static object outlives the function that shows the report. The activation callback needs
    // that, as it captures nothing and comes back here each time it runs.
    static PageSetup setup;
    return setup;
}

PageSetup& dailyPageSetup()
{
    static PageSetup setup;
    return setup;
}

} // namespace

ReportDefinition monthlyRecapReport(const MonthlyRecapTexts& t)
{
    // Right-aligned figures line up by left plus width, not by left. The daily count ends at 1305
    // + 1440 = 2745 and its heading at 1440 + 1305 = 2745, with the total at 1296 + 1440 = 2736.
    // In the other figure columns the heading, daily and total edges differ by at most 21 twips.
    // When moving a column, change all three bands and keep these sums together.
    ReportDefinition report;
    report.caption = QStringLiteral("DataReport9");
    // About 7.4 inches (10665 / 1440). The longest rules start at 144 and end at 10368, which
    // leaves them inside this width.
    report.width = 10665;
    // The report footer prints bill, fee and paid twice: first in a row under their columns, then
    // stacked as a sum with a plus sign and a rule above the paid amount. The paid amount is the
    // text handed in and is not added up here, so the three texts must come from the same totals.
    report.sections = {
        section(ReportBand::ReportHeader, "Section4", 2385,
                {label("Label10", 144, 0, 3168, 285, 9.75, QStringLiteral("PT. KAVRA DATA NUSANTARA")),
                 label("Label11", 144, 288, 3885, 285, 11.25, QStringLiteral("Payment Point Online Bank (PPOB)")),
                 rule("Line2", 144, 576, 3888),
                 label("Label8", 2160, 720, 6330, 285, 12, QStringLiteral("LAPORAN REKAPITULASI PELUNASAN REKENING PLN")),
                 label("Label9", 3312, 1008, 3312, 285, 12, t.monthLine),
                 label("Label28", 1872, 1440, 2310, 285, 9.75, t.outletName),
                 label("Label29", 1872, 2016, 1440, 300, 9.75, t.terminalId),
                 label("Label30", 144, 2016, 1728, 285, 9.75, QStringLiteral("TERMINAL ID      :")),
                 label("Label31", 144, 1440, 1728, 288, 9.75, QStringLiteral("NAMA PPOB        :")),
                 label("Label32", 1872, 1728, 2745, 285, 9.75, t.outletAddress),
                 label("Label33", 144, 1728, 1728, 285, 9.75, QStringLiteral("ALAMAT PPOB    :"))}),
        section(ReportBand::PageHeader, "Section2", 525,
                {rule("Line3", 144, 0, 10224), rule("Line4", 144, 432, 10224),
                 label("Label2", 432, 144, 1860, 240, 9.75, QStringLiteral("TANGGAL BAYAR")),
                 label("Label3", 1440, 144, 1305, 240, 9.75, QStringLiteral("TOTAL TRX"), Right),
                 label("Label4", 3024, 144, 1590, 240, 9.75, QStringLiteral("TOTAL LEMBAR"), Right),
                 label("Label5", 4752, 144, 1305, 240, 9.75, QStringLiteral("TAGIHAN"), Right),
                 label("Label6", 7920, 144, 1290, 240, 9.75, QStringLiteral("TOTAL BAYAR"), Right),
                 label("Label7", 6336, 144, 1290, 240, 9.75, QStringLiteral("ADMIN BANK"), Right)}),
        // Each day's count ends where its heading and the total row's count end.
        section(ReportBand::Detail, "Section1", 390,
                {field("txtDATETanggal_Transaksi", "date", 432, 0, 2160, 240, 9.75),
                 field("txtCOUNTadmfee", "totalTrx", 1305, 0, 1440, 240, 9.75, Right),
                 field("txtSUMadmfee", "totalLbr", 3312, 0, 1290, 240, 9.75, Right),
                 field("txtSUMtagihan", "jumTagihan", 4464, 0, 1590, 240, 9.75, Right),
                 field("txtSUMtotal", "totalBayar", 7632, 0, 1590, 240, 9.75, Right),
                 field("Text1", "totalFee", 6192, 0, 1440, 240, 9.75, Right)}),
        section(ReportBand::PageFooter, "Section3", 537,
                {italicLabel("Label1", 288, 288, 2448, 195, 9.75, t.printDate),
                 italicLabel("Label27", 7344, 288, 2745, 195, 9.75, t.versionLine, Right)}),
        section(ReportBand::ReportFooter, "Section5", 3690,
                {rule("Line1", 144, 0, 8784), rule("Line5", 144, 0, 10224),
                 label("Label12", 3888, 144, 720, 285, 9.75, t.sheets, Right),
                 label("Label13", 4608, 144, 1455, 285, 9.75, t.bill, Right),
                 label("Label15", 6192, 144, 1455, 285, 9.75, t.fee, Right),
                 label("Label16", 7632, 144, 1575, 285, 9.75, t.paid, Right),
                 label("Label17", 1728, 720, 2013, 300, 12, t.bill, Right),
                 label("Label18", 1728, 1008, 2013, 285, 12, t.fee, Right),
                 rule("Line6", 144, 432, 10224),
                 label("Label20", 3888, 1152, 435, 285, 9.75, QStringLiteral("+")),
                 rule("Line7", 144, 1296, 3600),
                 label("Label21", 1728, 1440, 2013, 285, 12, t.paid, Right),
                 label("Label22", 288, 720, 1440, 288, 9.75, QStringLiteral("TOTAL RP.TAG   :")),
                 label("Label24", 288, 1008, 1440, 285, 9.75, QStringLiteral("TOTAL B. ADMIN :")),
                 label("Label25", 288, 1440, 1440, 285, 9.75, QStringLiteral("TOTAL                  :")),
                 label("Label26", 432, 144, 1005, 285, 9.75, QStringLiteral("TOTAL")),
                 label("Label35", 1296, 144, 1440, 240, 9.75, t.count, Right)}),
    };
    return report;
}

ReportRows monthlyRecapRows(const MonthlyRecap& recap)
{
    ReportRows rows;
    // These names are the ones the detail fields of monthlyRecapReport ask for. Their order
    // differs from the printed order, with totalFee before jumTagihan although the fee stands to
    // the right. That does no harm as long as each row below is filled in this same order.
    rows.columns = {QStringLiteral("date"), QStringLiteral("totalTrx"), QStringLiteral("totalLbr"),
                    QStringLiteral("totalFee"), QStringLiteral("jumTagihan"), QStringLiteral("totalBayar")};
    rows.values.reserve(recap.days.size());
    // Each day's figures in the footer totals' form, so that rows and totals read alike.
    const auto figure = [](const QString& value) { return formatNumber(numericValue(value), QStringLiteral("##,##0")); };
    // The date goes through as text, since figure() would try to read it as a number. A recap
    // without days gives a table with columns and no rows, and the report still has its headings
    // and totals.
    for (const RecapDay& day : recap.days)
        rows.values.append({day.date, figure(day.totalTrx), figure(day.totalLbr), figure(day.totalFee),
                            figure(day.jumTagihan), figure(day.totalBayar)});
    return rows;
}

void showMonthlyRecapReport(const MonthlyRecap& recap, const MonthlyRecapTexts& texts,
    const std::function<ProgramFiles()>& programFiles, QWidget* owner)
{
    // Neither the recap nor the texts are referenced by these options: both are turned into a
    // definition and rows before the view gets them. The modal flag is left at its default.
    ReportShowOptions options;
    options.programFiles = programFiles;
    options.owner = owner;
    // Called on activation and not once at the start, so that this report's page form is set again
    // after the operator has worked in another window.
    options.activated = [] { monthlyPageSetup().setNarrowPage(); };
    ReportView::show(monthlyRecapReport(texts), monthlyRecapRows(recap), options);
}

ReportDefinition dailyRecapReport(const DailyRecapTexts& t)
{
    ReportDefinition report;
    report.caption = QStringLiteral("Summary Report");
    // About 9.9 inches (14310 / 1440), which is why this report asks for the wide page while the
    // monthly one fits the narrow page. The longest rule, in the report footer, ends at 14295.
    report.width = 14310;
    // Built apart from the other sections so that its first two labels can be changed before it
    // joins the list.
    ReportSection header = section(ReportBand::ReportHeader, "Section4", 585,
                                   {label("Topp", 0, 0, 5130, 270, 9.75, t.dateLine),
                                    label("Label7", 15, 225, 6945, 270, 9.75, t.typeLine),
                                    rule("Line3", 15, 525, 13965)});
    // The indexes mean the date line and the type line by their place in the list above. A control
    // inserted before them would become bold in their stead. Both lines must be set before the
    // header is copied into report.sections.
    header.controls[0].font.bold = true;
    header.controls[1].font.bold = true;
    // The detail fields use the log's own column names, which dailyRecapRows passes on unchanged,
    // so a column renamed in the table or the query has to be renamed here too. The before and
    // after balances are right-aligned and end at 12690 and 13965, near their headings' ends at
    // 12675 and 14010.
    report.sections = {
        header,
        section(ReportBand::PageHeader, "Section2", 414,
                {label("Label1", 0, 0, 540, 240, 8.25, QStringLiteral("LogID:")),
                 label("Label3", 465, 0, 1485, 240, 8.25, QStringLiteral("Tanggal_Transaksi:")),
                 label("Label5", 2340, 30, 825, 240, 8.25, QStringLiteral("ProductID:")),
                 label("Label6", 3330, 30, 600, 240, 8.25, QStringLiteral("Amount:")),
                 label("Label11", 8355, 30, 585, 240, 8.25, QStringLiteral("Status:")),
                 label("Label2", 4155, 45, 1005, 240, 8.25, QStringLiteral("No_Tujuan:")),
                 label("Label12", 6780, 15, 1290, 240, 8.25, QStringLiteral("ReferenceNo:")),
                 label("Label13", 5340, 45, 1140, 240, 8.25, QStringLiteral("VoucherSN:")),
                 label("Label17", 11430, 0, 1245, 240, 8.25, QStringLiteral("Saldo_Sebelum"), Right),
                 label("Label18", 12900, 0, 1110, 240, 8.25, QStringLiteral("Saldo_Setelah"), Right),
                 rule("Line2", 0, 300, 13995),
                 label("Label4", 9330, 30, 585, 240, 8.25, QStringLiteral("StaffID:")),
                 label("Label8", 10620, 15, 945, 240, 8.25, QStringLiteral("TerminalID:"))}),
        section(ReportBand::Detail, "Section1", 384,
                {field("txtLogID", "LogID", 0, 0, 540, 240, 8.25),
                 field("txtTanggal_Transaksi", "Tanggal_Transaksi", 450, 0, 1515, 240, 8.25),
                 field("txtProduct_ID", "ProductID", 2340, 15, 945, 240, 8.25),
                 field("txtNominal", "Amount", 3000, 0, 930, 240, 8.25, Right),
                 field("Text1", "Status", 8340, 30, 2895, 240, 8.25),
                 field("txtNo_Tujuan", "No_Tujuan", 4140, 0, 1230, 240, 8.25),
                 field("txtReferenceNo", "ReferenceNo", 6795, 15, 1350, 240, 8.25),
                 field("txtVoucherSN", "VoucherSN", 5385, 0, 1185, 240, 8.25),
                 field("txtDeposit_Sebelum_Trx", "Deposit_Sebelum_Trx", 11355, 0, 1335, 240, 8.25, Right),
                 field("Text2", "Deposit_Setelah_Trx", 12630, 15, 1335, 240, 8.25, Right),
                 field("Text3", "StaffID", 8670, 15, 1545, 240, 8.25, Right),
                 field("Text4", "TerminalID", 10200, 15, 1335, 240, 8.25, Right)}),
        section(ReportBand::PageFooter, "Section3", 660,
                {italicLabel("Label9", 10920, 390, 1965, 195, 8.25, t.versionLine),
                 italicLabel("Label10", 60, 285, 2340, 195, 8.25, t.printDate)}),
        section(ReportBand::ReportFooter, "Section5", 1425,
                {rule("Line1", 0, 0, 14295), label("Label14", 0, 75, 3345, 240, 8.25, t.countLine),
                 label("Label15", 0, 315, 3345, 240, 8.25, t.amountLine),
                 label("Label16", 0, 540, 3345, 240, 8.25, t.depositLine)}),
    };
    return report;
}

// Copies every column of the result set, including those without a field in the report. The texts
// are not reformatted, so amounts print as they are stored, unlike the monthly figures.
ReportRows dailyRecapRows(const ResultSet& rows)
{
    ReportRows report;
    report.columns = rows.columnNames();
    report.values.reserve(rows.rowCount());
    const int columns = int(report.columns.size());
    // Gives -1 when the result set lacks this column, and the clearing below is then skipped. The
    // comparison is case-sensitive.
    const int depositAfter = int(report.columns.indexOf(QStringLiteral("Deposit_Setelah_Trx")));
    for (int row = 0; row < rows.rowCount(); ++row) {
        // Filled with one entry per column in the order of report.columns, so the index found
        // above is also valid in this list.
        QStringList values;
        values.reserve(columns);
        for (int column = 0; column < columns; ++column)
            values.append(rows.cell(row, column).toString());
        // A balance no answer reported is left empty, as the list shows it.
        if (depositAfter >= 0 && depositAfterUnreported(values[depositAfter]))
            values[depositAfter].clear();
        report.values.append(values);
    }
    return report;
}

// Takes rows that are already built, so this function does not touch the result set and the caller
// decides when it is read.
void showDailyRecapReport(const ReportRows& rows, const DailyRecapTexts& texts,
    const std::function<ProgramFiles()>& programFiles, QWidget* owner, bool modal)
{
    ReportShowOptions options;
    options.programFiles = programFiles;
    options.owner = owner;
    // Passed on as given; when it is true, the caller goes on after the operator has closed the
    // window.
    options.modal = modal;
    options.activated = [] { dailyPageSetup().setWidePage(); };
    ReportView::show(dailyRecapReport(texts), rows, options);
}
