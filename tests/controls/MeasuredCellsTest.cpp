/*
 * Compares the sizes MeasuredCells and MeasuredHeader report with those of Qt's own delegate and
 * header, which serve as the reference. Both sides get the same model and font, and sizes are
 * asked for more than once, so that a kept answer is compared as well as a first one. Between
 * rounds the font, the sort indicator or a caption changes, so a size kept too long would show as
 * a difference.
 */
#include "controls/MeasuredCells.h"
#include "controls/MeasuredHeader.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

QSize measured(const QAbstractItemDelegate& delegate, const QTreeView& list, const QModelIndex& index)
{
    // initFrom sets neither font nor widget, so both are filled in by hand: the delegate measures
    // text with the option's font and takes its style from the widget.
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.font = list.font();
    option.widget = &list;
    return delegate.sizeHint(option, index);
}

} // namespace

// The kept sizes are the standard delegate's, text by text, asked again or not, and follow a
// change of the list's font.
TEST(MeasuredCellsTest, KeptSizesAreThoseTheStandardDelegateMeasures)
{
    QStandardItemModel model(0, 2);
    const QStringList texts{QStringLiteral("Dec/16/2026 10:00:00"), QStringLiteral("W"), QStringLiteral(""),
                            QStringLiteral("BARIS SATU\nBARIS DUA"), QStringLiteral("10,000"), QStringLiteral("PELANGGAN \u4E2D\u6587")};
    for (const QString& text : texts) {
        auto* right = new QStandardItem(text);
        right->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model.appendRow({new QStandardItem(text), right});
    }
    QTreeView list;
    list.setModel(&model);
    MeasuredCells cells;
    QStyledItemDelegate standard;
    // The second font size must not be answered with sizes kept from the first; within one font,
    // pass 1 asks again for what pass 0 has just measured.
    for (const qreal points : {9.0, 18.0}) {
        QFont font = list.font();
        font.setPointSizeF(points);
        list.setFont(font);
        for (int pass = 0; pass < 2; ++pass) {
            for (int row = 0; row < model.rowCount(); ++row) {
                for (int column = 0; column < 2; ++column) {
                    const QModelIndex index = model.index(row, column);
                    EXPECT_EQ(measured(cells, list, index), measured(standard, list, index))
                        << texts.at(row).toStdString() << " at " << points << " points, pass " << pass;
                }
            }
        }
    }
}

namespace {

// The header's measuring of one caption, reached from outside.
template <typename Header>
class Measuring : public Header
{
public:
    using Header::Header;
    // sectionSizeFromContents is protected in QHeaderView; the template opens it in the same way
    // for both headers.
    QSize captionSize(int section) const { return this->sectionSizeFromContents(section); }
};

// A plain QHeaderView with its orientation fixed, so that it is built from a parent alone, as
// MeasuredHeader is.
class StandardHeader : public QHeaderView
{
public:
    explicit StandardHeader(QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent)
    {
    }
};

} // namespace

// Each caption's kept size is the standard header's, through a font change, the sort indicator
// shown and a caption renamed.
TEST(MeasuredHeaderTest, KeptSizesAreThoseTheStandardHeaderMeasures)
{
    QStandardItemModel model(0, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("Log ID"), QStringLiteral("Tanggal Transaksi"), QStringLiteral("W")});
    QWidget host;
    Measuring<MeasuredHeader> kept(&host);
    Measuring<StandardHeader> standard(&host);
    kept.setModel(&model);
    standard.setModel(&model);
    const auto expectSame = [&](const char* when) {
        for (int section = 0; section < model.columnCount(); ++section)
            EXPECT_EQ(kept.captionSize(section), standard.captionSize(section)) << when << ", section " << section;
    };
    expectSame("first");
    expectSame("asked again");
    QFont larger = kept.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    kept.setFont(larger);
    standard.setFont(larger);
    expectSame("larger font");
    kept.setSortIndicatorShown(true);
    standard.setSortIndicatorShown(true);
    expectSame("sort indicator");
    model.setHorizontalHeaderLabels({QStringLiteral("Log ID"), QStringLiteral("Tanggal Transaksi Panjang Sekali"), QStringLiteral("W")});
    expectSame("renamed");
}
