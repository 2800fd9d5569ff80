#pragma once

#include "platform/LinePort.h"
#include "platform/PageSetup.h"
#include "RecordingPageSurface.h"
#include "TestEnvironment.h"

#include <QStringList>

// Test fixture for receipt code: core's TestEnvironment (temporary program folder, scripted
// dialogs, registry, fixed clock, shared records reset) plus, for its life:
//  - `page`: the recording page surface installed as PageSurface::printer();
//  - "LPT1" written to the file "LPT1.prn" in the program folder (`lptBytes()` reads it);
//  - `port`: the line port installed as LinePort::instance() (arm port.failAtOperation(k));
//  - `pageSetupCalls`: every call of every PageSetup, in order ("setNarrowPage", ...).
// The receipt logos are not installed; call installReceiptLogos(folder()) when a test draws one.
class ReceiptTestEnvironment : public TestEnvironment
{
public:
    ReceiptTestEnvironment();
    ~ReceiptTestEnvironment() override;

    QByteArray lptBytes() const;

    RecordingPageSurface page;
    LinePort port;
    QStringList pageSetupCalls;
    int pageSetupCreations = 0;
};
