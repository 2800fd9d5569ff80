#pragma once

#include "platform/ReportCanvas.h"

// Lays a banded report out on pages of the definition's paper and margins:
//  - the report header at the top of the first page, then the page header on every page;
//  - one detail band per row, as many as fit above the page footer; then a new page;
//  - the page footer at the foot of every page (bottom margin less its height);
//  - the report footer once after the last row, on a new page when it does not fit.
// A section that is not visible takes no room. The report is centred across the width between the
// margins when it is narrower. Returns the number of pages.
int layOutReport(const ReportDefinition& report, const ReportRows& rows, ReportCanvas& canvas);
