#pragma once

#include "platform/ReportDefinition.h"

#include <QFont>
#include <QList>
#include <QRectF>

// One thing the layout places on a page: a text in its box, or a rule along the top of its box.
// Positions are twips from the paper's top-left corner.
struct ReportItem
{
    enum Kind { Text, Rule };
    Kind kind = Text;
    ReportBand band = ReportBand::Detail;
    QString name; // the control's name
    QRectF rectTwips; // the control's box
    QString text;
    ReportFont font; // the control's font, made smaller or narrower where the text needs it
    Qt::Alignment alignment = Qt::AlignLeft;
    // Where the text stands: its width and line height in `font`, placed by its alignment in the
    // room its row leaves it (empty for a rule or an empty text).
    QRectF textTwips;
};

// The fonts of reports measured in twips (a QFont whose pixel is one twip, so 1 point = 20 units).
QFont reportQFont(const ReportFont& font);
double reportTextWidth(const ReportFont& font, const QString& text);
double reportLineHeight(const ReportFont& font);

// Where a laid-out report goes: the painter over a printer or PDF file, or the recorder of tests.
class ReportCanvas
{
public:
    virtual ~ReportCanvas();
    // Pages are numbered from 1; every page begun is ended before the next one begins.
    virtual void beginPage(int pageNumber) = 0;
    virtual void drawItem(const ReportItem& item) = 0;
    virtual void endPage() = 0;
};

