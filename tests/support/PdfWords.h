#pragma once

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

// The words of a PDF with their boxes in points from the page's top left corner, read with
// poppler's `pdftotext -bbox`; `page` counts from 1.
struct PdfWord
{
    QString text;
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    double pageWidth = 0, pageHeight = 0; // the page the word stands on

    bool liesOnItsPage() const { return xMin >= 0 && yMin >= 0 && xMax <= pageWidth && yMax <= pageHeight; }
};

inline constexpr double PdfPointsPerMm = 72.0 / 25.4;

inline QList<PdfWord> pdfWords(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression item(
        R"re(<page width="([\d.]+)" height="([\d.]+)"|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<PdfWord> words;
    int page = 0;
    double width = 0, height = 0;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            width = m.captured(1).toDouble();
            height = m.captured(2).toDouble();
            continue;
        }
        words.append({m.captured(7), page, m.captured(3).toDouble(), m.captured(4).toDouble(),
                      m.captured(5).toDouble(), m.captured(6).toDouble(), width, height});
    }
    return words;
}
