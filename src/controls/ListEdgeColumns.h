#pragma once

#include <QList>
#include <QObject>

class QTreeView;

// Keeps the columns that a list shows at its left ending at the list's right edge: the last column
// shown whole takes the room up to the edge, so the next one starts beyond it and no header is cut
// by the edge until the operator scrolls. It follows the list's width (a vertical scroll bar that
// comes and goes) and its rows: a list whose columns size to their contents is measured again after
// every change of its rows, and a width the window gives a column after a fill counts as that
// column's own. Install it after the list has its model.
class ListEdgeColumns : public QObject
{
    Q_OBJECT
public:
    enum class Values {
        AsSized,   // the columns keep the widths the window gives them, or size to their contents
        HeldWhole, // and each column widens to hold whole the values of the lines in view
    };

    // With Values::HeldWhole a column is as wide as the widest value of the lines the list shows,
    // never narrower than the window made it; the operator scrolls sideways to the columns beyond
    // the edge. Only the lines in view are measured (when the list scrolls, is shown, resized or
    // its rows change), whatever the number of rows; a column keeps the width it took until the
    // list is reset, so that it does not narrow as the operator scrolls.
    static void install(QTreeView& list, Values values = Values::AsSized);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ListEdgeColumns(QTreeView& list);
    void fitLater();
    void fit();
    void giveBackRoom();
    void rowsReset();
    void holdValuesInView();

    QTreeView& m_list;
    QObject* m_viewport = nullptr;
    bool m_sizedToContents = false;
    bool m_fitPending = false;
    bool m_fitting = false;
    int m_widened = -1;  // the column given the room up to the edge, -1 for none
    int m_widenedTo = 0; // its width after that
    int m_ownWidth = 0;  // its width before
    bool m_holdValues = false;
    // The widths the window gave the columns, which they take again when the list is reset.
    QList<int> m_ownWidths;
    bool m_rowsReset = false;
    bool m_fittedHidden = true; // the last fit saw the list hidden: its lines in view were not measured
};
