#pragma once

#include <QStringList>

// The texts of the selected row of the transaction list: [0] the row's own text, [n] sub-item n.
using ListRowTexts = QStringList;
