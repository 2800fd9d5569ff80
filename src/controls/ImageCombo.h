#pragma once

#include <QComboBox>

// An image combo of a window (a list whose entries carry pictures): a combo box that the border
// restyler and other code can tell from a plain one by its class.
class ImageCombo : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;
};
