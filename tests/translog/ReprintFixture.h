#pragma once

#include "DatabaseFixture.h"
#include "ReceiptTestEnvironment.h"

#include <QStringList>

#include <optional>

// A provisioned program folder in a receipt environment (recording page, "LPT1" file, scripted
// dialogs), the receipt logos installed.
class ReprintFixture : public DatabaseFixture
{
protected:
    std::unique_ptr<TestEnvironment> makeEnvironment() override;
    void SetUp() override;

    ReceiptTestEnvironment& receipts() { return static_cast<ReceiptTestEnvironment&>(*env); }
    // The seven switches of [struk], given by the names that are True.
    void setSwitches(const QStringList& onSwitches);
    // The list's texts of the logged row with this LogID, read from a filled list as the menu does.
    // The row of the list line of that LogID, selected as the operator selects it; nothing when no
    // line shows it.
    std::optional<TransactionRow> listRow(const QString& logId);
    // The pictures drawn on the page: "file@x,y" in millimetres.
    QStringList logosDrawn() const;
    bool errorLogWritten() const;

    // Everything the copy sent to the devices: the "LPT1" bytes, then each page entry in order (its
    // kind, place in millimetres, font and text or picture), one a line.
    QByteArray printedOutput() const;
    bool nothingPrinted() const;
    void clearPrinted();
    // The output a copy layout printed in a reprint, as kept under tests/translog/golden/copies/.
    static QByteArray goldenOutput(const QString& name);
};
