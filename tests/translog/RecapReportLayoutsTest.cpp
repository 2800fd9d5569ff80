#include "RecapReportLayouts.h"

#include "PainterReportCanvas.h"

#include <gtest/gtest.h>

TEST(RecapReportLayouts, PageFootersPrintItalicAndNothingElseDoes)
{
    const ReportDefinition reports[] = {monthlyRecapReport({}), dailyRecapReport({})};
    for (const ReportDefinition& report : reports) {
        SCOPED_TRACE(report.caption.toStdString());
        for (const ReportSection& section : report.sections) {
            for (const ReportControl& control : section.controls) {
                const bool footer = section.band == ReportBand::PageFooter;
                EXPECT_EQ(control.font.italic, footer) << control.name.toStdString();
                EXPECT_EQ(PainterReportCanvas::fontOf(control.font).italic(), footer) << control.name.toStdString();
            }
        }
    }
    ASSERT_NE(monthlyRecapReport({}).section(ReportBand::PageFooter), nullptr);
    EXPECT_EQ(monthlyRecapReport({}).section(ReportBand::PageFooter)->controls.size(), 2);
    EXPECT_EQ(dailyRecapReport({}).section(ReportBand::PageFooter)->controls.size(), 2);
}
