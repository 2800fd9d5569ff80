#pragma once

#include "ReportDefinition.h"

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
    QRectF rectTwips;
    QString text;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
};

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

