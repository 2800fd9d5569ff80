#pragma once

#include "controls/KeptTextSizes.h"

#include <QHeaderView>

// A list's header as the standard one, each caption's size kept once measured: the list measures
// its header again at every layout (after every new row), and a caption that did not change is not
// measured again. The sizes are measured again when the font or the style changes. Made with the
// settings of the header a tree view makes for itself.
class MeasuredHeader : public QHeaderView
{
public:
    explicit MeasuredHeader(QWidget* parent);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    mutable KeptTextSizes m_sizes{1024};
};
