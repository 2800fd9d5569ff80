/*
 * Arms the next dialog box through Dialogs and computes notice delays: a timeout of "3" with
 * factor 5000 gives 15000 ms.
 */
#include "core/DialogTimers.h"

#include "platform/Dialogs.h"
#include "core/Settings.h"
#include "core/TextNumbers.h"

void maskPinInputBox()
{
    Dialogs::armPinMask();
}

void autoConfirmMessageBox(int delayMs)
{
    Dialogs::armAutoConfirm(delayMs);
}

int inquiryNoticeDelayMs(int factorMs)
{
    return roundToInt32(numericValue(readInquiryTimeout()) * factorMs);
}
