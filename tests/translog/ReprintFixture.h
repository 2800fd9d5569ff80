#pragma once

#include "DatabaseFixture.h"
#include "ReceiptTestEnvironment.h"
#include "prepaid/TopupReceiptLinks.h"

#include <QStringList>

#include <optional>

// A provisioned program folder in a receipt environment (recording page, "LPT1" file, scripted
// dialogs), the receipt logos installed, every copy layout replaced by one that records its name.
class ReprintFixture : public DatabaseFixture
{
protected:
    std::unique_ptr<TestEnvironment> makeEnvironment() override;
    void SetUp() override;
    void TearDown() override;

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

    QStringList printed; // names of the copy layouts called, in order
};
