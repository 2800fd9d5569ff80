#include "KolektifExchangeFixture.h"

#include "support/WindowFit.h"

class frmDataFitTest : public KolektifExchangeFixture
{
};

TEST_F(frmDataFitTest, EveryCaptionReadsWholeAtTheWindowsSize)
{
    expectWindowFits(&window());
}
